/*
 * Reads the mothers confined under the obstetric service, finds one by typed text and fetches the
 * chosen mother's spouse by her admission number. LoadMotherList masks the names while it builds
 * the list, so findMother compares with the names as the clerk sees them, and the index it returns
 * fits just the list it was given. LoadSpouseInfo takes no viewing right, so a caller has to test
 * the masked flag of the chosen line first.
 */
#include "handover/rules/MotherList.h"

#include "platform/classlib/Confidentiality.h"
#include "platform/db/Database.h"
#include "platform/db/procedures/Patient_Data_Confidential.h"
#include "platform/db/procedures/Patient_Data_MaskedRows.h"

#include <QSqlQuery>

namespace handover {

const QStringList& MotherColumnHeaders()
{
    static const QStringList headers = {QString(),
                                        QStringLiteral("Adm.# "),
                                        QStringLiteral("LastName "),
                                        QStringLiteral("FirstName "),
                                        QStringLiteral("MiddleName "),
                                        QStringLiteral("Room #"),
                                        QString()};
    return headers;
}

const QList<int>& MotherColumnWidths()
{
    // One width for each header, in the same order; the last column carries the mark as text and
    // gets width 0 so that it does not show.
    static const QList<int> widths = {300, 1100, 2000, 2000, 2000, 1100, 0};
    return widths;
}

// The left join keeps an admission in the list even when its master row is missing; its name
// columns are then NULL.
QList<ConfinedMother> LoadMotherList(const QSqlDatabase& db, bool mayViewConfidential)
{
    // The admission number orders the list, so the search's "first match" is the same on every engine.
    // Her stay's flag, as the newborn inbox masks a newborn by it, or her own as a confidential patient.
    QSqlQuery q = db::exec(
        db,
        QStringLiteral("SELECT A.IDNum, B.LastName, B.FirstName, B.MiddleName, A.RoomID, ") +
            Patient_Data::MaskedRowExpression(Patient_Data::ConfidentialStayExpression(QStringLiteral("A.IDNum")),
                                              QStringLiteral("A.HospNum")) +
            QStringLiteral(" FROM Patient_Data.tbPatient A "
                           "LEFT OUTER JOIN Patient_Data.tbMaster B ON A.HospNum = B.HospNum "
                           "WHERE A.ServiceID = ? AND A.DcrDate IS NULL "
                           "ORDER BY A.IDNum"),
        {kObstetricService});
    QList<ConfinedMother> mothers;
    while (q.next()) {
        // Column 5 is the masking flag computed in the select, so a change to the column list must
        // move this index too.
        const bool confidential = q.value(5).toInt() == 1;
        const auto name = [&](int i) {
            return confidential::ShownName(db::textOf(q.value(i)), confidential, mayViewConfidential);
        };
        mothers.append({db::textOf(q.value(0)), name(1), name(2), name(3), db::textOf(q.value(4)),
                        confidential && !mayViewConfidential});
    }
    return mothers;
}

namespace {
bool isNumber(const QString& text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}
} // namespace

int findMother(const QList<ConfinedMother>& mothers, const QString& searchText)
{
    const QString wanted = searchText.trimmed();
    // The whole text has to parse as a number to be searched as an admission number; "CRUZ" or
    // "12A" is searched as a name.
    const bool byNumber = isNumber(wanted);
    for (int i = 0; i < mothers.size(); ++i) {
        const ConfinedMother& m = mothers.at(i);
        const QString text =
            byNumber ? m.idNum.trimmed()
                     : QStringList{m.lastName.trimmed(), m.firstName.trimmed(), m.middleName.trimmed()}.join(
                           QStringLiteral(", "));
        // The first hit in list order wins: "CRUZ, A" finds "CRUZ, ANA, LIM", and a blank text
        // finds the first line.
        if (text.toUpper().startsWith(wanted))
            return i;
    }
    return -1;
}

std::optional<SpouseInfo> LoadSpouseInfo(const QSqlDatabase& db, const QString& motherIdNum)
{
    const db::RowRead row = db::readRow(
        db,
        QStringLiteral("SELECT COALESCE(a.Spouse, '') AS SpouseName, COALESCE(a.SpouseAddress, '') AS SpouseAddress, "
                       "COALESCE(a.SpouseTelNum, '') AS SpouseTelNum, COALESCE(a.SpousePosition, '') AS SpousePosition, "
                       "COALESCE(a.SpouseEmpName, '') AS SpouseEmpName "
                       "FROM Patient_Data.tbMaster2 a "
                       "JOIN Patient_Data.tbPatient b ON a.HospNum = b.HospNum "
                       "WHERE b.IDNum = ?"),
        {motherIdNum});
    if (!row.found)
        return std::nullopt;
    const auto text = [&row](int column) { return db::textOf(row.record.value(column)); };
    // SpouseInfo holds the position before the telephone number while the select returns them the
    // other way round, hence 3 before 2.
    return SpouseInfo{text(0), text(1), text(3), text(2), text(4)};
}

} // namespace handover
