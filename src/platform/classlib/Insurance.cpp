/*
 * Works out which confinements use up a patient's PhilHealth days in a calendar year, and passes
 * the patient set on clsInsurance to a registered window. ShowForm computes no days itself; it
 * gives the window the two numbers, the mode and a connection. The window is one callback shared
 * by every clsInsurance object.
 */
#include "platform/classlib/Insurance.h"

#include "platform/db/Database.h"

#include <algorithm>

namespace classlib {

QList<DaysUsedRow> PhilHealthDaysUsed(const QSqlDatabase& db, const QString& hospNum, const QDate& today)
{
    QList<DaysUsedRow> rows;
    const QString patient = hospNum.trimmed();
    if (patient.isEmpty())
        return rows;
    const QDate yearStart(today.year(), 1, 1);
    // The date range is half-open, so a discharge at any hour of 31 December still counts. EXISTS
    // keeps a confinement with several claim rows to one result, and COALESCE stops one null
    // amount from voiding the sum.
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT P.IDNum, P.AdmDate, P.DcrDate FROM Patient_Data.tbPatient P "
                                          "WHERE P.HospNum = ? AND P.DcrDate IS NOT NULL AND P.DcrDate >= ? "
                                          "AND P.DcrDate < ? AND EXISTS (SELECT 1 FROM MEDICARE.tbMedActual M "
                                          "WHERE M.IDNum = P.IDNum AND COALESCE(M.MedRoomBoard, 0) + "
                                          "COALESCE(M.MedDrug, 0) + COALESCE(M.MedOthers, 0) + "
                                          "COALESCE(M.MedOR, 0) > 0) ORDER BY P.AdmDate"),
                           {patient, db::toDb(yearStart), db::toDb(yearStart.addYears(1))});
    while (q.next()) {
        DaysUsedRow r;
        r.idNum = q.value(0).toString().trimmed();
        r.admitted = db::fromDb(q.value(1));
        r.discharged = db::fromDb(q.value(2));
        if (!r.admitted.isValid() || !r.discharged.isValid())
            continue;
        // From 3 to 5 March is 2 days; admission and discharge on the same date give 0, which is
        // raised to 1.
        r.days = int(std::max<qint64>(1, r.admitted.date().daysTo(r.discharged.date())));
        rows.append(r);
    }
    q.finish();
    return rows;
}

static InsuranceWindow& insuranceWindow()
{
    static InsuranceWindow w;
    return w;
}

void clsInsurance::setInsuranceWindow(InsuranceWindow window)
{
    insuranceWindow() = std::move(window);
}

bool clsInsurance::hasInsuranceWindow()
{
    return static_cast<bool>(insuranceWindow());
}

void clsInsurance::ShowForm()
{
    // Without a connection getter the window receives a default, invalid connection.
    if (insuranceWindow())
        insuranceWindow()({HospNum, IDNum, Mode, m_conn ? m_conn() : QSqlDatabase()});
}

} // namespace classlib
