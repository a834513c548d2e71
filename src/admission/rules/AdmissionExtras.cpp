#include "admission/rules/AdmissionExtras.h"

#include "services/Money.h"

#include <QLocale>
#include <QRegularExpression>

namespace admission {

namespace {

ColumnDef text(const char* name, int size)
{
    return {QString::fromLatin1(name), ColumnKind::Text, size, false};
}

ColumnDef flag(const char* name, bool createOnly = false)
{
    ColumnDef c{QString::fromLatin1(name), ColumnKind::Integer, 0, false};
    c.createOnly = createOnly;
    return c;
}

QString onOff(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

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
        TableDef d{
            QStringLiteral("Patient_Data.tbPatient2"), QStringLiteral("admission's extras"), {text("IDNum", 20)}, {}};
        for (const QString& f : DepartmentFlags())
            d.columns << flag(f.toLatin1().constData(), true);
        d.columns << flag("OkeyPH") << text("AdmissionTypeID", 10) << text("PatientClass", 10) << text("PatientType", 1)
                  << flag("VIP") << flag("Confidential") << text("HowAdmitted", 1) << flag("WithDrOrder")
                  << text("Remarks", 500) << flag("Transfered") << text("DietID", 10) << text("DietRemarks", 200)
                  << ColumnDef{QStringLiteral("CreditLine"), ColumnKind::Decimal, 0, false} << flag("PAD")
                  << text("PackageID", 10) << flag("SeniorCitizen") << text("NoticeOfAdmID", 10) << flag("Transient")
                  << flag("DTR");
        d.upsert = true;
        return d;
    }();
    return def;
}

QString CreditLineValue(const QString& roomCreditLimit)
{
    const std::optional<Money> m = Money::parse(roomCreditLimit);
    if (m)
        return m->toPlainText();
    // A rate finer than the centavo keeps its digits.
    bool ok = false;
    const double v = QLocale::c().toDouble(roomCreditLimit.trimmed(), &ok);
    return ok ? QString::number(v, 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$"))) : QStringLiteral("0");
}

void SaveExtras(const QSqlDatabase& db, const QString& idNum, const ExtrasRecord& x, const QString& roomCreditLimit,
                QString& changeLog)
{
    const QString id = SavedAdmissionNumber(
        db, idNum, QStringLiteral("The admission's extras are saved only inside the admission's transaction."));
    TrackedRow row(db, ExtrasTable(), {id});
    const auto set = [&row](const char* column, QString value) { row.SetTrackedField(QLatin1String(column), value); };
    if (!row.exists())
        for (const QString& f : DepartmentFlags()) {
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
