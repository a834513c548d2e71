/*
 * Writes the extras row of one admission and turns the room's credit limit text into the number
 * stored with it. ExtrasTable describes the columns, the department flags first and then a fixed
 * list. SaveExtras opens the row as a TrackedRow, sets the department flags only when the row does
 * not exist yet, sets the other fields at every call and ends with one Update.
 */
#include "admission/rules/AdmissionExtras.h"

#include "services/Money.h"

#include <QLocale>
#include <QRegularExpression>

namespace admission {

namespace {

// The tracked writer takes its values as text, so a switch is passed in the same "1" or "0" form
// in which stored switches are compared.
QString onOff(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// This one list feeds both the column definitions and the first values of a new row, so a name
// added here must also be a column of the table.
const QStringList& DepartmentFlags()
{
    static const QStringList flags{QStringLiteral("OkeyLAb"),   QStringLiteral("OkeyRTS"), QStringLiteral("OkeyXray"),
                                   QStringLiteral("OkeyUltra"), QStringLiteral("OkeyCT"),  QStringLiteral("OkeyPT"),
                                   QStringLiteral("OkeyNU"),    QStringLiteral("OkeyAU"),  QStringLiteral("OkeyHs")};
    return flags;
}

const TableDef& ExtrasTable()
{
    // The sizes of schema/Patient_Data.sql.
    static const TableDef def = [] {
        TableDef d{QStringLiteral("Patient_Data.tbPatient2"),
                   QStringLiteral("admission's extras"),
                   {textColumn("IDNum", 20)},
                   {}};
        // The temporary byte array from toLatin1() lives until the end of the statement, so its
        // pointer is valid during the call.
        for (const QString& f : DepartmentFlags())
            d.columns << flagColumn(f.toLatin1().constData(), true);
        d.columns << flagColumn("OkeyPH") << textColumn("AdmissionTypeID", 10) << textColumn("PatientClass", 10)
                  << textColumn("PatientType", 1) << flagColumn("VIP") << flagColumn("Confidential")
                  << textColumn("HowAdmitted", 1) << flagColumn("WithDrOrder") << textColumn("Remarks", 500)
                  << flagColumn("Transfered") << textColumn("DietID", 10) << textColumn("DietRemarks", 200)
                  << ColumnDef{QStringLiteral("CreditLine"), ColumnKind::Decimal, 0, false} << flagColumn("PAD")
                  << textColumn("PackageID", 10) << flagColumn("SeniorCitizen") << textColumn("NoticeOfAdmID", 10)
                  << flagColumn("Transient") << flagColumn("DTR");
        d.upsert = true;
        return d;
    }();
    return def;
}

// Tries the money type first and falls back to a plain number only when that refuses the text. A
// text that neither can read becomes "0", so the column is given a number in every case.
QString CreditLineValue(const QString& roomCreditLimit)
{
    const std::optional<Money> m = Money::parse(roomCreditLimit);
    if (m)
        return m->toPlainText();
    // A rate finer than the centavo keeps its digits.
    bool ok = false;
    // The C locale makes the point the decimal sign whatever the machine's regional settings are.
    const double v = QLocale::c().toDouble(roomCreditLimit.trimmed(), &ok);
    // Four decimals are written and trailing zeros cut, with the point if nothing follows it:
    // 1500.125 becomes "1500.1250" and then "1500.125". The fixed decimals also protect the zeros
    // of a whole number, since 1500 would be "1500.0000" and lose only ".0000".
    return ok ? QString::number(v, 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$"))) : QStringLiteral("0");
}

void SaveExtras(const QSqlDatabase& db, const QString& idNum, const ExtrasRecord& x, const QString& roomCreditLimit,
                QString& changeLog)
{
    const QString id = SavedAdmissionNumber(
        db, idNum, QStringLiteral("The admission's extras are saved only inside the admission's transaction."));
    TrackedRow row(db, ExtrasTable(), {id});
    // The names given to this helper are those of ExtrasTable, so a new field needs an entry in
    // both places.
    const auto set = [&row](const char* column, QString value) { row.SetTrackedField(QLatin1String(column), value); };
    if (!row.exists())
        for (const QString& f : DepartmentFlags()) {
            // A fresh variable for each flag, so a change SetTrackedField might make to its
            // argument does not carry over to the next one.
            QString one = QStringLiteral("1");
            row.SetTrackedField(f, one);
        }
    set("OkeyPH", onOff(!x.CashBasis));
    set("AdmissionTypeID", x.AdmissionTypeID);
    set("PatientClass", x.PatientClass);
    set("PatientType", x.PatientType);
    set("VIP", onOff(x.VIP));
    set("Confidential", onOff(x.Confidential));
    set("HowAdmitted", x.HowAdmitted);
    set("WithDrOrder", onOff(x.WithDrOrder));
    set("Remarks", x.Remarks);
    set("Transfered", onOff(x.Transfered));
    set("DietID", x.DietID);
    set("DietRemarks", x.DietRemarks);
    set("CreditLine", CreditLineValue(roomCreditLimit));
    set("PAD", onOff(x.PAD));
    set("PackageID", x.PackageID);
    set("SeniorCitizen", onOff(x.SeniorCitizen));
    set("NoticeOfAdmID", x.NoticeOfAdmID);
    set("Transient", onOff(x.Transient));
    set("DTR", onOff(x.DTR));
    row.Update(changeLog);
}

} // namespace admission
