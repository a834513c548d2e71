#pragma once
// The class library's insurance object: the PhilHealth days a patient has used this year, from the
// patient's confinements that PhilHealth paid (MEDICARE.tbMedActual with an amount claimed), shown
// in the window the program registers. TAVRENClasses::SetPatient tells it the patient.

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace classlib {

// One confinement that counts against the year's PhilHealth days.
struct DaysUsedRow {
    QString idNum;
    QDateTime admitted;
    QDateTime discharged;
    int days = 0; // at least 1
};

// The patient's confinements discharged in the year of `today` with a PhilHealth claim, oldest first.
QList<DaysUsedRow> PhilHealthDaysUsed(const QSqlDatabase& db, const QString& hospNum, const QDate& today);

struct InsuranceRequest {
    QString hospNum;
    QString idNum;
    QString mode; // "I": look only
    QSqlDatabase db;
};
using InsuranceWindow = std::function<void(const InsuranceRequest&)>;

class clsInsurance {
public:
    explicit clsInsurance(std::function<QSqlDatabase()> conn) : m_conn(std::move(conn)) { }
    QString HospNum;
    QString IDNum;
    QString Mode;
    // Shows the days used by the patient set (nothing without a registered window).
    void ShowForm();
    static void setInsuranceWindow(InsuranceWindow window);
    static bool hasInsuranceWindow();

private:
    std::function<QSqlDatabase()> m_conn;
};

} // namespace classlib
