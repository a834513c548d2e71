/*
 * Lists the newborn admissions of a period and adds worded columns for printing. The rows are read
 * once in full detail, and each added column is then worked out from columns already in the row:
 * the well or sick group and its sort number, place of birth, delivery, mother, and the two sex
 * flags. The readers for those source columns are set up before the first column is added.
 */
#include "reports/Patient_Data_PeriodReports.h"

#include "reports/AdmissionRows.h"
#include "reports/Census.h"
#include "reports/PeriodReportSources.h"

namespace Patient_Data {

report::RowSet sp_Adm_DailyAdmissionNewBorn(const QSqlDatabase& db, const QDate& from, const QDate& to)
{
    const census::Period period{from, to};
    census::Clause newborns = census::admittedIn(period);
    newborns.sql += QStringLiteral(" AND ") + census::isNewborn();
    report::RowSet rows = census::admissionsInOrder(db, newborns, census::Detail::Full);
    // The column is looked up once by name, and the reader returned keeps that index with a
    // reference to `rows`. The name must be one of the columns read, since the index goes to at()
    // unchecked, and added columns must not shift the earlier ones.
    const auto text = [&rows](const char* column) {
        const int c = rows.column(QLatin1String(column));
        return [&rows, c](int i) { return rows.rows.at(i).at(c).toString(); };
    };
    const auto well = text("WellBaby");
    const auto outborn = text("Outborn");
    const auto caesarian = text("Caesarian");
    const auto motherId = text("MotherIDNum");
    const auto motherName = text("MotherName");
    const auto motherRoom = text("MotherRoom");
    const auto sex = text("Sex");
    // WellSick and WellSickOrder both go through this number, so the text and its sort position
    // cannot disagree: "1" gives 1, "0" gives 2, anything else 3.
    const auto order = [&](int i) { return well(i) == u"1" ? 1 : (well(i) == u"0" ? 2 : 3); };
    using reports::PeriodText::NotTagged;
    using reports::PeriodText::SickBaby;
    using reports::PeriodText::WellBaby;
    census::addColumn(rows, QStringLiteral("WellSick"), [&](int i) {
        const int o = order(i);
        return o == 1 ? WellBaby : (o == 2 ? SickBaby : NotTagged);
    });
    census::addColumn(rows, QStringLiteral("WellSickOrder"), order);
    // A flag that is neither "1" nor "0" leaves the cell empty, so an unrecorded birth is not
    // printed as INBORN. Delivery below works the same way.
    census::addColumn(rows, QStringLiteral("Born"), [&](int i) {
        return outborn(i) == u"1" ? QStringLiteral("OUTBORN")
                                  : (outborn(i) == u"0" ? QStringLiteral("INBORN") : QString());
    });
    census::addColumn(rows, QStringLiteral("Delivery"), [&](int i) {
        return caesarian(i) == u"1" ? QStringLiteral("CAESARIAN")
                                    : (caesarian(i) == u"0" ? QStringLiteral("NORMAL") : QString());
    });
    // The mother: her name and admission number, and the room she is in while confined.
    census::addColumn(rows, QStringLiteral("Mother"), [&](int i) {
        // The brackets hold only what is known: number 1234 and room 205 give "(1234, Room 205)"
        // after the name, and with neither the name stands alone. Trimming removes the leading
        // space when the name is empty.
        QStringList inBrackets;
        if (!motherId(i).isEmpty())
            inBrackets << motherId(i);
        if (!motherRoom(i).isEmpty())
            inBrackets << QStringLiteral("Room ") + motherRoom(i);
        QString mother = motherName(i);
        if (!inBrackets.isEmpty())
            mother =
                (mother + QStringLiteral(" (") + inBrackets.join(QStringLiteral(", ")) + QLatin1Char(')')).trimmed();
        return mother;
    });
    // A sex other than M or F, in either case, sets neither flag, so males and females may add up
    // to fewer than the rows.
    census::addColumn(rows, QStringLiteral("IsMale"), [&](int i) { return sex(i).toUpper() == u"M"; });
    census::addColumn(rows, QStringLiteral("IsFemale"), [&](int i) { return sex(i).toUpper() == u"F"; });
    return rows;
}

} // namespace Patient_Data
