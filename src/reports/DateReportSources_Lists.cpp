// The date dialog's patient lists: discharges of a day or period and the discharge logbook, room
// transfers, reservations, the admission logbook, the patient-type report and the admission summary.
#include "platform/db/Rows.h"
#include "platform/db/procedures/Patient_Data_MaskedRows.h"
#include "reports/AdmissionRows.h"
#include "reports/Census.h"
#include "reports/CensusFigures.h"
#include "reports/DateReportSources.h"
#include "reports/Patient_Data_DateReports.h"
#include "reports/ReportSources.h"

#include <QSqlQuery>

namespace reports::dates {

namespace {

// Fills the results of the date dialog's patient lists. Each public function hands openSource or
// onDay a callback that queries the database, puts single figures in r.values and row sets in
// r.sets. Where a function supplies its own reader, that reader parses the dates and writes the
// header line, and returns no value when a date cannot be read, so the callback works only on
// parsed dates. Values are addressed by name, so the names inserted here are the contract with the
// report layouts. The closing figures are counted from the rows already read, which keeps them
// consistent with the printed list.
QString dayOrPeriodLine(const census::Period& p, bool isPeriod)
{
    return isPeriod ? periodLine(census::dateText(p.from), census::dateText(p.to))
                    : QStringLiteral("Date: ") + census::dateText(p.from);
}

// The columns putDischargeCounts reads.
QStringList dischargeCountColumns()
{
    // Keep this in step with putDischargeCounts: a column counted there must be named here too,
    // because dailyDischargeList passes this list along with the names the report uses when it
    // asks for its rows.
    return {QStringLiteral("IsAlive"), QStringLiteral("IsDeath"), QStringLiteral("Under48h"),
            QStringLiteral("Over48h"), QStringLiteral("IsNewborn"), QStringLiteral("Disposition")};
}

// The closing counts of a discharge list: discharges, alive, deaths within and after 48 hours,
// newborns, and a row set "dispositions" (Disposition, Discharges) of the dispositions that occur.
void putDischargeCounts(report::SourceResult& r, const report::RowSet& rows)
{
    // The headings overlap, so the figures are not meant to add up to Discharges: a newborn who
    // leaves alive is counted under Discharges, Alive and Newborns.
    r.values.insert(QStringLiteral("Discharges"), int(rows.rows.size()));
    r.values.insert(QStringLiteral("Alive"), census::countOf(rows, QStringLiteral("IsAlive")));
    r.values.insert(QStringLiteral("Deaths"), census::countOf(rows, QStringLiteral("IsDeath")));
    r.values.insert(QStringLiteral("Under48h"), census::countOf(rows, QStringLiteral("Under48h")));
    r.values.insert(QStringLiteral("Over48h"), census::countOf(rows, QStringLiteral("Over48h")));
    r.values.insert(QStringLiteral("Newborns"), census::countOf(rows, QStringLiteral("IsNewborn")));
    // A QMap keeps its keys sorted, which gives the dispositions a stable alphabetical order
    // without a separate sort.
    QMap<QString, int> byDisposition;
    // The index is looked up once for the whole loop. Rows must carry this column, since row.at(d)
    // needs a valid index.
    const int d = rows.column(QStringLiteral("Disposition"));
    for (const QVariantList& row : rows.rows) {
        const QString text = row.at(d).toString();
        // A key met for the first time starts at zero. Rows with HOME, an empty text and HOME give
        // HOME 2 and Not recorded 1. Every row lands under exactly one key, so this set does add
        // up to Discharges.
        ++byDisposition[text.isEmpty() ? QStringLiteral("Not recorded") : text];
    }
    report::RowSet dispositions;
    dispositions.columns = QStringList{QStringLiteral("Disposition"), QStringLiteral("Discharges")};
    for (auto it = byDisposition.cbegin(); it != byDisposition.cend(); ++it)
        dispositions.rows.append(QVariantList{it.key(), it.value()});
    r.sets.insert(QStringLiteral("dispositions"), dispositions);
}

} // namespace

// ---- DailyDischargeList.rpt ----

report::SourceResult dailyDischargeList(const report::SourceContext& ctx)
{
    const auto read = [](const report::SourceContext& c, report::SourceResult& r) {
        return readDayOrPeriod(c, QStringLiteral("pDate"), r);
    };
    return openSource(ctx, read, [&](const census::DateParameter& date, report::SourceResult& r) {
        // The counting columns are requested beside the names the report uses, because
        // putDischargeCounts needs them even when the layout prints none of them.
        const report::RowSet rows = Patient_Data::sp_Adm_DailyDischarges(
            ctx.db, date.period.from, date.period.to, census::neededWith(ctx.namesUsed, dischargeCountColumns()));
        putDischargeCounts(r, rows);
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

// ---- DischargesForTheDay.rpt ----

report::SourceResult dischargesForTheDay(const report::SourceContext& ctx)
{
    return onDay(ctx, DayHeader::Date, [&](const QDate& d, report::SourceResult& r) {
        // The same day is passed as both ends, which limits the list to that one day. The rows are
        // not const here because numberRows changes them.
        report::RowSet rows = Patient_Data::sp_Adm_DailyDischarges(ctx.db, d, d);
        census::numberRows(rows);
        putDischargeCounts(r, rows);
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

// ---- DailySummaryOfRoomTransfer.rpt ----

report::SourceResult roomTransfers(const report::SourceContext& ctx)
{
    // A day in pFrom, or a period when pTo is given too.
    const auto read = [](const report::SourceContext& c,
                         report::SourceResult& r) -> std::optional<census::DateParameter> {
        const QString fromText = c.text(QStringLiteral("pFrom")).trimmed();
        const QString toText = c.text(QStringLiteral("pTo")).trimmed();
        // Only a filled pTo makes this a period. A pTo equal to pFrom still counts as one and gets
        // the period header.
        const bool isPeriod = !toText.isEmpty();
        const std::optional<QDate> from = census::parseReportDate(fromText);
        // In day mode the end is the start, so the code below handles a single day as a period of
        // one day and needs no second query.
        const std::optional<QDate> to = isPeriod ? census::parseReportDate(toText) : from;
        // When a date cannot be read, the header repeats the text as it was given, since there is
        // no date to format. The message is set before returning so the result says why it holds
        // no rows.
        if (!from || !to) {
            r.values.insert(QStringLiteral("HeaderLine"),
                            isPeriod ? periodLine(fromText, toText) : QStringLiteral("Date: ") + fromText);
            r.message = SourceText::InvalidReportDate;
            return std::nullopt;
        }
        const census::Period p{*from, *to};
        r.values.insert(QStringLiteral("HeaderLine"), dayOrPeriodLine(p, isPeriod));
        // Exactly one of the two flags is true. They are set only once the dates have been read,
        // so a result with an invalid date carries neither.
        r.values.insert(QStringLiteral("DayMode"), !isPeriod);
        r.values.insert(QStringLiteral("PeriodMode"), isPeriod);
        return census::DateParameter{p, isPeriod};
    };
    return openSource(ctx, read, [&](const census::DateParameter& date, report::SourceResult& r) {
        const census::Period& p = date.period;

        // The columns are named before the period is tested, so an empty period still yields a row
        // set with its full structure and zero figures.
        report::RowSet rows;
        // The order here must match the order of the values appended in the loop below; a value
        // added in one place only shifts everything after it into the wrong column.
        rows.columns = QStringList{
            QStringLiteral("TransferDate"), QStringLiteral("TransferDay"), QStringLiteral("IDNum"),
            QStringLiteral("PatientName"),  QStringLiteral("OldRoomID"),   QStringLiteral("OldStation"),
            QStringLiteral("NewRoomID"),    QStringLiteral("NewStation"),  QStringLiteral("FromRoom"),
            QStringLiteral("ToRoom"),       QStringLiteral("OldRoomRate"), QStringLiteral("NewRate"),
            QStringLiteral("Reason"),       QStringLiteral("Clerk"),       QStringLiteral("BetweenStations")};
        if (!p.isEmpty()) {
            stopIfCancelled(ctx);
            // The moves of the period of admissions on file, with the rate of the stay each one starts:
            // the rate the next move of the admission left, or the admission's rate for its last stay.
            db::Rows q = db::read(
                ctx.db,
                QStringLiteral(
                    "SELECT T.TransferDate, T.IDNum, T.OldRoomID, T.NewRoomID, T.OldRoomRate, T.Reason, T.AdmitClerk, "
                    "M.LastName, M.FirstName, M.MiddleName, ") +
                    Patient_Data::MaskedRowExpression(QStringLiteral("COALESCE(P2.Confidential, 0)"),
                                                      QStringLiteral("P.HospNum")) +
                    QStringLiteral(
                        ", RO.StationID, SO.Station, "
                        "RN.StationID, SN.Station, U.EmployeeID, U.LastName, U.FirstName, P.RoomRate, "
                        "(SELECT COUNT(*) FROM Patient_Data.tbAdmRoomTransfer NX WHERE NX.IDNum = T.IDNum AND "
                        "(NX.TransferDate > T.TransferDate OR (NX.TransferDate = T.TransferDate AND NX.TransferID > "
                        "T.TransferID))), "
                        "(SELECT NX.OldRoomRate FROM Patient_Data.tbAdmRoomTransfer NX WHERE NX.IDNum = T.IDNum AND "
                        "(NX.TransferDate > T.TransferDate OR (NX.TransferDate = T.TransferDate AND NX.TransferID > "
                        "T.TransferID)) ORDER BY NX.TransferDate, NX.TransferID LIMIT 1), T.TransferID "
                        "FROM Patient_Data.tbAdmRoomTransfer T "
                        "INNER JOIN Patient_Data.tbPatient P ON P.IDNum = T.IDNum "
                        "LEFT OUTER JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
                        "LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = P.IDNum "
                        "LEFT OUTER JOIN Build_File.tbCoRoom RO ON RO.RoomID = T.OldRoomID "
                        "LEFT OUTER JOIN Build_File.tbCoStation SO ON SO.StationID = RO.StationID "
                        "LEFT OUTER JOIN Build_File.tbCoRoom RN ON RN.RoomID = T.NewRoomID "
                        "LEFT OUTER JOIN Build_File.tbCoStation SN ON SN.StationID = RN.StationID "
                        "LEFT OUTER JOIN Password.tbPasswordMain U ON U.EmployeeID = T.AdmitClerk "
                        "WHERE T.TransferDate >= ? AND T.TransferDate < ?"),
                {db::toDb(p.start()), db::toDb(p.end())});
            // The loop reads the select list by position. 11 and 12 are the old room's station ID
            // and name, 13 and 14 the new room's, 18 the admission's own rate, 19 the number of
            // later moves of the same admission and 20 the rate the next of them left. A column
            // inserted into the query must go at the end, or these indexes have to move with it.
            int between = 0;
            // The period is half open in the query, from p.start() up to but not including
            // p.end(). Outer joins keep a move in the list when its room, station, clerk or master
            // record is not found.
            while (q.next()) {
                auto text = [&q](int i) { return db::trimmedText(q.value(i)); };
                const QDateTime when = db::fromDb(q.value(0));
                // The station's ID stands in when no name is on file, so a known room is not shown
                // without its station.
                const QString oldStation = text(12).isEmpty() ? text(11) : text(12);
                const QString newStation = text(14).isEmpty() ? text(13) : text(14);
                const auto place = [](const QString& room, const QString& station) {
                    // Room 201 in station East becomes "201 (East)"; without a station the room
                    // stands alone, with no empty brackets.
                    return station.isEmpty() ? room : room + QStringLiteral(" (") + station + QLatin1Char(')');
                };
                // Station IDs are compared, not the displayed names, so a move between two
                // stations that share a name still counts as crossing.
                const bool crosses = text(11) != text(13);
                between += crosses ? 1 : 0;
                // Take an admission whose two moves left the rates 100 and 150 and whose own rate
                // is now 200. The first move has one later move, so its new rate is the 150 that
                // one left; the second has none, so it takes the 200. The count decides, not a
                // null test on the rate: a later move with no rate on file must give an empty
                // cell, not the admission's current rate.
                const QVariant newRate = q.value(19).toInt() > 0
                                             ? (q.value(20).isNull() ? QVariant() : QVariant(q.value(20).toDouble()))
                                             : (q.value(18).isNull() ? QVariant() : QVariant(q.value(18).toDouble()));
                rows.rows.append(QVariantList{
                    when, when.date(), text(1),
                    census::patientName(text(7), text(8), text(9), q.value(10).toInt() == 1), text(2), oldStation,
                    text(3), newStation, place(text(2), oldStation), place(text(3), newStation),
                    q.value(4).isNull() ? QVariant() : QVariant(q.value(4).toDouble()), newRate, text(5),
                    census::userName(text(6), !q.value(15).isNull(), text(16), text(17)), crosses});
            }
            // The query has no ORDER BY, so the order of the list comes from this sort alone.
            census::sortRows(rows, {QStringLiteral("TransferDate"), QStringLiteral("IDNum")});
            r.values.insert(QStringLiteral("BetweenStations"), between);
        } else {
            // The figure is set on this path too, so the report finds it whether or not the query
            // ran.
            r.values.insert(QStringLiteral("BetweenStations"), 0);
        }
        r.values.insert(QStringLiteral("Transfers"), int(rows.rows.size()));
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

// ---- ListOfReservations.rpt ----

report::SourceResult reservations(const report::SourceContext& ctx)
{
    return onDay(ctx, DayHeader::Date, [&](const QDate& d, report::SourceResult& r) {
        // A reservation covers the days from the day it was made to its end day (the day it was made when
        // it has none).
        const QVariant start = db::toDb(QDateTime(d, QTime(0, 0)));
        // Midnight of the next day is an exclusive upper bound, so a reservation made at any hour
        // of day d is included. One made on 3 March at 15:00 and ending on 5 March is listed for
        // the 4th, as it was made before the 5th at 00:00 and ends after the 4th began. Without an
        // end date it would appear for 3 March only.
        const QVariant next = db::toDb(QDateTime(d.addDays(1), QTime(0, 0)));
        QSqlQuery q =
            db::exec(ctx.db,
                     QStringLiteral(
                         "SELECT W.ReservationNum, W.LastName, W.FirstName, W.MiddleName, W.RoomID, W.Accomodation, "
                         "AC.Accomodation, W.ServiceID, SV.Service, W.AdmissionType, TY.AdmissionType, W.DateReserved, "
                         "W.EndDateReserved, W.ReservationStatus, W.DateAccomodated, W.Clerk, U.EmployeeID, "
                         "U.LastName, U.FirstName, W.Remarks "
                         "FROM Patient_Data.tbAdmWaitingList W "
                         "LEFT OUTER JOIN Build_File.tbCoAccomodation AC ON AC.AccomodationID = W.Accomodation "
                         "LEFT OUTER JOIN Build_File.tbCoService SV ON SV.ServiceID = W.ServiceID "
                         "LEFT OUTER JOIN Build_File.tbCoAdmissionType TY ON TY.AdmissionTypeID = W.AdmissionType "
                         "LEFT OUTER JOIN Password.tbPasswordMain U ON U.EmployeeID = W.Clerk "
                         "WHERE W.DateReserved < ? AND (W.EndDateReserved >= ? OR "
                         "(W.EndDateReserved IS NULL AND W.DateReserved >= ?))"),
                     {next, start, start});
        // Column names and the values appended below are matched by position, so both lists must
        // change together.
        report::RowSet rows;
        rows.columns = QStringList{QStringLiteral("ReservationNum"),  QStringLiteral("Name"),
                                   QStringLiteral("RoomID"),          QStringLiteral("Accommodation"),
                                   QStringLiteral("Service"),         QStringLiteral("AdmissionType"),
                                   QStringLiteral("DateReserved"),    QStringLiteral("EndDateReserved"),
                                   QStringLiteral("StatusOrder"),     QStringLiteral("Status"),
                                   QStringLiteral("DateAccomodated"), QStringLiteral("Clerk"),
                                   QStringLiteral("Remarks")};
        // Counted by the normalised status text, not the stored one, so that spelling variants
        // share one count.
        QMap<QString, int> counts;
        while (q.next()) {
            auto text = [&q](int i) { return db::trimmedText(q.value(i)); };
            // The description from the lookup table is preferred; the stored code is shown when
            // the table has no text for it.
            auto orCode = [&](int description, int code) {
                return text(description).isEmpty() ? text(code) : text(description);
            };
            auto dateOf = [&q](int i) {
                // An unreadable or missing date becomes a null value, which leaves the cell empty
                // instead of holding an invalid date.
                const QDateTime dt = db::fromDb(q.value(i));
                return dt.isValid() ? QVariant(dt) : QVariant();
            };
            // The status as the reservation window writes it: empty while pending.
            const QString stored = text(13).toLower();
            // Starting value for a status that none of the branches recognises: it keeps its
            // stored text and sorts after the four known ones.
            int order = 5;
            QString status = text(13);
            if (stored.isEmpty()) {
                order = 1;
                status = QStringLiteral("Pending");
            } else if (stored == u"accomodated" || stored == u"accommodated") {
                // Both spellings are folded into one text. It must equal the name used for the
                // closing counts below, or those reservations would be missing from their figure.
                order = 2;
                status = QStringLiteral("Accomodated");
            } else if (stored == u"cancelled" || stored == u"canceled") {
                order = 3;
                status = QStringLiteral("Cancelled");
            } else if (stored == u"revoked") {
                order = 4;
                status = QStringLiteral("Revoked");
            }
            ++counts[status];
            // The final trim removes the blank left behind by a missing middle name.
            const QString name = (text(1) + QStringLiteral(", ") + text(2) + QLatin1Char(' ') + text(3)).trimmed();
            rows.rows.append(QVariantList{
                text(0), name, text(4), orCode(6, 5), orCode(8, 7), orCode(10, 9), dateOf(11), dateOf(12), order,
                status, dateOf(14), census::userName(text(15), !q.value(16).isNull(), text(17), text(18)), text(19)});
        }
        // StatusOrder comes first, so pending reservations lead the list, and within one status
        // the earliest made comes first.
        census::sortRows(rows, {QStringLiteral("StatusOrder"), QStringLiteral("DateReserved")});
        r.values.insert(QStringLiteral("Reservations"), int(rows.rows.size()));
        // value() gives 0 for a status that did not occur, so all four figures are present.
        // Unrecognised statuses count only in Reservations, so the four can add up to less than
        // that total.
        for (const char* s : {"Pending", "Accomodated", "Cancelled", "Revoked"})
            r.values.insert(QLatin1String(s), counts.value(QLatin1String(s)));
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

// ---- DailyAdmissionLogbook.rpt ----

report::SourceResult admissionLogbook(const report::SourceContext& ctx)
{
    return onDay(ctx, DayHeader::Date, [&](const QDate& d, report::SourceResult& r) {
        const report::RowSet rows = census::logbookRows(ctx.db, census::admittedIn(census::Period::day(d)), ctx.namesUsed);
        putAdmissionList(r, rows);
    });
}

// ---- DailyPatientCaseReport.rpt ----

report::SourceResult patientCaseReport(const report::SourceContext& ctx)
{
    // Read before the two callbacks because both need it: the reader for the title and the second
    // one for filtering. They hold it by reference, so it must live until openSource returns.
    const QString letter = ctx.text(QStringLiteral("pCaseType"));
    const auto read = [&letter](const report::SourceContext& c,
                                report::SourceResult& r) -> std::optional<census::Period> {
        // Set before the dates are checked, so that a result with an invalid date still carries
        // its title.
        r.values.insert(QStringLiteral("CaseTitle"), census::patientTypeTitle(letter));
        const QString fromText = c.text(QStringLiteral("pFrom")).trimmed();
        const QString toText = c.text(QStringLiteral("pTo")).trimmed();
        const std::optional<QDate> from = census::parseReportDate(fromText);
        const std::optional<QDate> to = census::parseReportDate(toText);
        if (!from || !to) {
            // The given texts are compared here because no usable pair of dates exists. Equal
            // texts get the single-date form, as equal dates do below.
            r.values.insert(QStringLiteral("HeaderLine"),
                            fromText == toText ? QStringLiteral("Date: ") + fromText : periodLine(fromText, toText));
            r.message = SourceText::InvalidReportDate;
            return std::nullopt;
        }
        // The header is written from the requested dates, before the period is cut to the run day.
        // A report for 1 to 31 March run on 10 March is headed with the whole month, while its
        // figures and CensusDay stop at the 10th.
        r.values.insert(QStringLiteral("HeaderLine"), dayOrPeriodLine(census::Period{*from, *to}, *from != *to));
        // A month or period in progress is counted up to today: its census at the end is the patients
        // confined now, and no midnight still to come adds patient-days.
        return census::Period{*from, *to}.countedTo(runDay(c));
    };
    return openSource(ctx, read, [&](const census::Period& p, report::SourceResult& r) {
        // The admissions of the period, the discharges of the period and the census at its end, read
        // together and told apart here; only those of the patient type are kept.
        const census::Clause admitted = census::admittedIn(p);
        const census::Clause discharged = census::dischargedIn(p);
        // An empty period has no end day to take a census on; the condition 1 = 0 matches nothing
        // and keeps the combined OR valid SQL.
        const census::Clause confined =
            p.isEmpty() ? census::Clause{QStringLiteral("1 = 0"), {}} : census::confinedAtEndOf(p.to);
        // The parameters are joined in the order their clauses stand in the text, since the
        // placeholders are filled by position. One OR condition returns an admission once even
        // when it meets several clauses, so an admission made and ended in the period is not
        // counted twice.
        const report::RowSet all = census::describeAdmissions(
            ctx.db,
            {QStringLiteral("((") + admitted.sql + QStringLiteral(") OR (") + discharged.sql +
                 QStringLiteral(") OR (") + confined.sql + QStringLiteral("))"),
             admitted.params + discharged.params + confined.params},
            {census::admissionRoom(), {}});
        const int cls = all.column(QStringLiteral("PatientClass"));
        const int source = all.column(QStringLiteral("Source"));
        const int adm = all.column(QStringLiteral("AdmDate"));
        const int dcr = all.column(QStringLiteral("DcrDate"));
        // The patient type is tested on the described row after reading. The loop and the filter
        // below share this test, so the figures and the list cover the same patients.
        const auto ofType = [&](int i) {
            const QVariantList& row = all.rows.at(i);
            return census::isOfPatientType(letter, row.at(cls).toString(), row.at(source).toString());
        };
        // Every admission in the hospital at some moment of the period is among them (it is still in at
        // the end, or it left in the period), so the type's patient-days are counted here too.
        int discharges = 0, censusAtEnd = 0;
        qint64 patientDays = 0;
        // For 1 to 10 March, a patient admitted on 27 February and discharged on 3 March counts in
        // Discharges but not in the list. One admitted on 5 March and still in counts in the list
        // and in Census.
        for (int i = 0; i < all.rows.size(); ++i) {
            if (!ofType(i))
                continue;
            const QDateTime a = all.rows.at(i).at(adm).toDateTime();
            const QDateTime c = all.rows.at(i).at(dcr).toDateTime();
            // The discharge date is invalid for a patient still in, hence the check before its day
            // is compared.
            discharges += c.isValid() && p.contains(c.date()) ? 1 : 0;
            censusAtEnd += !p.isEmpty() && census::isConfinedAtEndOf(a, c, p.to) ? 1 : 0;
            patientDays += census::patientDays(a, c, p);
        }
        // Only admissions of the period are printed. The other rows were read for the figures
        // above and are dropped here, so Admissions must be taken from this filtered set and not
        // from all.
        report::RowSet rows = census::filterRows(
            all, [&](int i) { return ofType(i) && p.contains(all.rows.at(i).at(adm).toDateTime().date()); });
        census::sortRows(rows, {QStringLiteral("AdmDate"), QStringLiteral("IDNum")});
        r.values.insert(QStringLiteral("Admissions"), int(rows.rows.size()));
        r.values.insert(QStringLiteral("Discharges"), discharges);
        r.values.insert(QStringLiteral("Census"), censusAtEnd);
        r.values.insert(QStringLiteral("CensusDay"), census::dateText(p.to));
        r.values.insert(QStringLiteral("PatientDays"), patientDays);
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

// ---- Admission_Summary.rpt ----

report::SourceResult admissionSummary(const report::SourceContext& ctx)
{
    return onDay(ctx, DayHeader::Date, [&](const QDate& d, report::SourceResult& r) {
        const report::RowSet admitted = census::describeAdmissions(ctx.db, census::admittedIn(census::Period::day(d)),
                                                                   {census::admissionRoom(), {}});
        const int total = int(admitted.rows.size());
        const int isNew = admitted.column(QStringLiteral("IsNew"));

        // Each admission once in each dimension: the dimension's value, counted new and old.
        struct Dimension {
            const char* title;
            std::function<QString(const QVariantList&)> label;
        };
        // Returns a function that holds the column's index by value, so it stays usable after this
        // call ends and the name is looked up once instead of for every row.
        const auto column = [&](const char* name) {
            const int c = admitted.column(QLatin1String(name));
            return [c](const QVariantList& row) { return row.at(c).toString(); };
        };
        // Kept apart from the table because the By Source entry wraps it to reword one value.
        const auto sourceLabel = column("Source");
        const int phic = admitted.column(QStringLiteral("IsPHIC"));
        // The position in this table becomes DimensionNo: By Station is 1 and By Patient Class 7.
        // Inserting an entry renumbers those after it.
        const QVector<Dimension> dimensions{
            {"By Station", column("Station")},
            {"By Service", column("Service")},
            {"By Admission Type", column("AdmissionType")},
            {"By Hospitalization Plan", column("Plan")},
            {"By Source",
             [sourceLabel](const QVariantList& row) {
                 const QString s = sourceLabel(row);
                 return s == u"DIRECT" ? QStringLiteral("Direct") : s;
             }},
            {"By PhilHealth",
             [phic](const QVariantList& row) {
                 return row.at(phic).toBool() ? QStringLiteral("PhilHealth") : QStringLiteral("Non-PhilHealth");
             }},
            {"By Patient Class", column("PatientClassName")},
        };
        report::RowSet rows;
        rows.columns =
            QStringList{QStringLiteral("DimensionNo"), QStringLiteral("Dimension"), QStringLiteral("IsTotal"),
                        QStringLiteral("Label"),       QStringLiteral("New"),       QStringLiteral("Old"),
                        QStringLiteral("Total"),       QStringLiteral("Percent"),   QStringLiteral("Style")};
        int no = 0;
        for (const Dimension& dim : dimensions) {
            ++no;
            QMap<QString, QPair<int, int>> counts; // label: new, old
            for (const QVariantList& row : admitted.rows) {
                QString label = dim.label(row).trimmed();
                // Blank values get a label of their own, so every admission is counted in every
                // dimension and each dimension adds up to the same total.
                if (label.isEmpty())
                    label = QStringLiteral("(not recorded)");
                QPair<int, int>& c = counts[label];
                // A label seen for the first time starts at zero new and zero old; the flag picks
                // which half of the pair grows.
                ++(row.at(isNew).toBool() ? c.first : c.second);
            }
            int newTotal = 0, oldTotal = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
                const int n = it.value().first + it.value().second;
                // The factor 100.0 makes the division one of floating-point numbers: 12 of 40
                // admissions gives 1200.0 / 40, or 30 percent. Integer arithmetic would cut off
                // the fraction.
                rows.rows.append(QVariantList{no, QLatin1String(dim.title), 0, it.key(), it.value().first,
                                              it.value().second, n,
                                              census::figureValue(census::quotient(n * 100.0, total)), QString()});
                newTotal += it.value().first;
                oldTotal += it.value().second;
            }
            // The total row follows the labels of its dimension and is marked by IsTotal 1 and the
            // style "total". It is added even when there were no admissions, so each dimension has
            // at least this row.
            rows.rows.append(QVariantList{
                no, QLatin1String(dim.title), 1, QStringLiteral("Total"), newTotal, oldTotal, newTotal + oldTotal,
                census::figureValue(census::quotient((newTotal + oldTotal) * 100.0, total)), QStringLiteral("total")});
        }
        // Taken from the admissions themselves. Summing the Total column of the rows would count
        // each admission several times over.
        r.values.insert(QStringLiteral("Admissions"), total);
        r.values.insert(QStringLiteral("Newborns"), census::countOf(admitted, QStringLiteral("IsNewborn")));
        r.sets.insert(QStringLiteral("rows"), rows);
    });
}

} // namespace reports::dates
