#include "reports/Patient_Data_PeriodReports.h"

#include "reports/AdmissionRows.h"
#include "reports/Census.h"
#include "reports/PeriodReportSources.h"

namespace Patient_Data {

report::RowSet sp_Adm_DailyAdmissionNewBorn(const QSqlDatabase& db, const QDate& from, const QDate& to)
{
    report::RowSet out;
    out.columns =
        QStringList{QStringLiteral("IDNum"),      QStringLiteral("HospNum"),     QStringLiteral("PatientName"),
                    QStringLiteral("Sex"),        QStringLiteral("BirthDate"),   QStringLiteral("Weight"),
                    QStringLiteral("Length"),     QStringLiteral("WellSick"),    QStringLiteral("WellSickOrder"),
                    QStringLiteral("Born"),       QStringLiteral("Delivery"),    QStringLiteral("MotherIDNum"),
                    QStringLiteral("MotherName"), QStringLiteral("MotherRoom"),  QStringLiteral("Mother"),
                    QStringLiteral("RoomID"),     QStringLiteral("AttendingDr"), QStringLiteral("AdmDate"),
                    QStringLiteral("IsMale"),     QStringLiteral("IsFemale")};
    const census::Period period{from, to};
    if (period.isEmpty())
        return out;
    census::Clause newborns = census::admittedIn(period);
    newborns.sql += QStringLiteral(" AND ") + census::isNewborn();
    using reports::PeriodText::NotTagged;
    using reports::PeriodText::SickBaby;
    using reports::PeriodText::WellBaby;
    for (QVariantMap row : reports::admissionRows(db, newborns)) {
        const QString well = row.value(QStringLiteral("WellBaby")).toString();
        const int order = well == u"1" ? 1 : (well == u"0" ? 2 : 3);
        row.insert(QStringLiteral("WellSick"), order == 1 ? WellBaby : (order == 2 ? SickBaby : NotTagged));
        row.insert(QStringLiteral("WellSickOrder"), order);
        const QString outborn = row.value(QStringLiteral("Outborn")).toString();
        row.insert(QStringLiteral("Born"), outborn == u"1"   ? QStringLiteral("OUTBORN")
                                           : outborn == u"0" ? QStringLiteral("INBORN")
                                                             : QString());
        const QString caesarian = row.value(QStringLiteral("Caesarian")).toString();
        row.insert(QStringLiteral("Delivery"), caesarian == u"1"   ? QStringLiteral("CAESARIAN")
                                               : caesarian == u"0" ? QStringLiteral("NORMAL")
                                                                   : QString());
        // The mother: her name and admission number, and the room she is in while confined.
        const QString motherId = row.value(QStringLiteral("MotherIDNum")).toString();
        const QString motherName = row.value(QStringLiteral("MotherName")).toString();
        const QString motherRoom = row.value(QStringLiteral("MotherRoom")).toString();
        QStringList inBrackets;
        if (!motherId.isEmpty())
            inBrackets << motherId;
        if (!motherRoom.isEmpty())
            inBrackets << QStringLiteral("Room ") + motherRoom;
        QString mother = motherName;
        if (!inBrackets.isEmpty())
            mother =
                (mother + QStringLiteral(" (") + inBrackets.join(QStringLiteral(", ")) + QLatin1Char(')')).trimmed();
        row.insert(QStringLiteral("Mother"), mother);
        const QString sex = row.value(QStringLiteral("Sex")).toString().toUpper();
        row.insert(QStringLiteral("IsMale"), sex == u"M");
        row.insert(QStringLiteral("IsFemale"), sex == u"F");
        out.append(row);
    }
    return out;
}

} // namespace Patient_Data
