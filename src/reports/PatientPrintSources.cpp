#include "reports/PatientPrintSources.h"

#include "admission/rules/Barcodes.h"
#include "admission/rules/DoctorRoles.h"
#include "platform/db/Database.h"
#include "reports/AdmissionRows.h"
#include "reports/Census.h"

#include <QLocale>
#include <optional>

namespace reports {

namespace {

const QString kIDNum = QStringLiteral("pIDNum");

// The admission the document is about, as the census rules describe it (one row of
// census::describeAdmissions, its room taken by `room`); std::nullopt for an empty or unknown number.
struct Described {
    report::RowSet rows;
    QVariant value(const QString& column) const { return rows.value(0, column); }
    QString text(const QString& column) const { return value(column).toString(); }
};

std::optional<Described> describedAdmission(const report::SourceContext& ctx, const QString& idNum,
                                            const census::Clause& room)
{
    if (idNum.isEmpty())
        return std::nullopt;
    Described d;
    d.rows = census::describeAdmissions(ctx.db, {QStringLiteral("P.IDNum = ?"), {idNum}}, room, census::Detail::Full);
    if (d.rows.rows.isEmpty())
        return std::nullopt;
    return d;
}

// What the described row leaves out: the name unmasked, the PhilHealth number, the clinical header's
// complaint and impression, and the doctor of every slot.
struct AdmissionExtras {
    QString realName;
    QString philHealthNo;
    QString chiefComplaint;
    QString impression;
    QStringList attending; // AttendingDr1..5, as stored (trimmed)
    QString admitting;
    QStringList referring; // ReferringDr, ReferringDr2..5
};

AdmissionExtras admissionExtras(const QSqlDatabase& db, const QString& idNum)
{
    const db::RowRead r = db::readRow(
        db,
        QStringLiteral("SELECT M.LastName, M.FirstName, M.MiddleName, P.Used_PHICMemberNumber, H.ChiefComplaint, "
                       "H.AdmImpression, P.AttendingDr1, P.AttendingDr2, P.AttendingDr3, P.AttendingDr4, "
                       "P.AttendingDr5, P.AdmittingDr, P.ReferringDr, P.ReferringDr2, P.ReferringDr3, "
                       "P.ReferringDr4, P.ReferringDr5 FROM Patient_Data.tbPatient P "
                       "LEFT OUTER JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
                       "LEFT OUTER JOIN Patient_Data.tbPatientHistory H ON H.IDNum = P.IDNum WHERE P.IDNum = ?"),
        {idNum});
    AdmissionExtras e;
    if (!r.found)
        return e;
    auto text = [&r](int i) { return db::trimmedText(r.record.value(i)); };
    e.realName = census::patientName(text(0), text(1), text(2), false);
    e.philHealthNo = text(3);
    e.chiefComplaint = text(4);
    e.impression = text(5);
    for (int i = 6; i <= 10; ++i)
        e.attending << text(i);
    e.admitting = text(11);
    for (int i = 12; i <= 16; ++i)
        e.referring << text(i);
    return e;
}

// A doctor of Build_File.tbCoDoctor by code, named as every report names doctors.
QString doctorOf(const QSqlDatabase& db, const QString& code)
{
    const db::RowRead r = db::readRow(
        db, QStringLiteral("SELECT LastName, FirstName, MiddleName FROM Build_File.tbCoDoctor WHERE DoctorID = ?"),
        {code});
    return census::doctorName(code, r.found, db::trimmedText(r.record.value(0)), db::trimmedText(r.record.value(1)),
                              db::trimmedText(r.record.value(2)));
}

// The doctors of the admission's slots, in slot order, with the role stored for each.
report::RowSet doctorRows(const QSqlDatabase& db, const QString& idNum, const AdmissionExtras& e)
{
    report::RowSet rows;
    rows.columns = QStringList{QStringLiteral("Slot"), QStringLiteral("DoctorID"), QStringLiteral("Doctor"),
                               QStringLiteral("Role")};
    auto add = [&](const QString& slot, const QString& code) {
        if (code.isEmpty())
            return;
        rows.rows.append(QVariantList{slot, code, doctorOf(db, code), admission::SearchDoctorType(db, idNum, code)});
    };
    for (int i = 0; i < e.attending.size(); ++i)
        add(QStringLiteral("Attending %1").arg(i + 1), e.attending.at(i));
    add(QStringLiteral("Admitting"), e.admitting);
    for (int i = 0; i < e.referring.size(); ++i)
        add(QStringLiteral("Referring %1").arg(i + 1), e.referring.at(i));
    return rows;
}

QString dateTimeText(const QDateTime& dt)
{
    return dt.isValid() ? QLocale(QLocale::English).toString(dt, QStringLiteral("MM/dd/yyyy hh:mm AP")) : QString();
}

// The age as a certificate says it: "45 years old", "1 year old"; under a year the age text as the
// main window shows it ("16D1M0Y").
QString ageWords(const QString& ageText)
{
    bool years = false;
    const int n = ageText.toInt(&years);
    if (!years)
        return ageText;
    return QString::number(n) + (n == 1 ? QStringLiteral(" year old") : QStringLiteral(" years old"));
}

QString sexWord(const QString& sex)
{
    const QString s = sex.trimmed().toUpper();
    if (s == u"M")
        return QStringLiteral("male");
    if (s == u"F")
        return QStringLiteral("female");
    return {};
}

report::SourceResult noAdmission()
{
    report::SourceResult r;
    r.message = PrintText::NoAdmissionFound;
    return r;
}

} // namespace

void registerPatientPrintSources()
{
    report::registerSource(SourceName::NameTag, nameTag);
    report::registerSource(SourceName::DischargeSummary, dischargeSummary);
    report::registerSource(SourceName::Certification, certification);
}

QString ordinalDay(int day)
{
    const int lastTwo = day % 100;
    const int last = day % 10;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        if (last == 1)
            suffix = "st";
        else if (last == 2)
            suffix = "nd";
        else if (last == 3)
            suffix = "rd";
    }
    return QString::number(day) + QLatin1String(suffix);
}

// ---- rptNameTag.rpt ----

report::SourceResult nameTag(const report::SourceContext& ctx)
{
    const QString idNum = ctx.text(kIDNum).trimmed();
    const std::optional<Described> d = describedAdmission(ctx, idNum, census::roomAsStored());
    if (!d)
        return noAdmission();
    report::SourceResult r;
    // The tag hangs at the bed: a confidential admission's name is masked, as in the lists.
    for (const char* column : {"IDNum", "HospNum", "PatientName", "AgeSex", "RoomID", "AdmDate", "AttendingDr"})
        r.values.insert(QLatin1String(column), d->value(QLatin1String(column)));
    // The admission number's barcode, made as the tag prints; a number zint cannot draw fails the tag.
    r.values.insert(QStringLiteral("IDNumBarcode"), admission::BarcodePicture(d->text(QStringLiteral("IDNum"))));
    return r;
}

// ---- PatientDischargeSummary.rpt ----

report::SourceResult dischargeSummary(const report::SourceContext& ctx)
{
    const QString idNum = ctx.text(kIDNum).trimmed();
    const std::optional<Described> d = describedAdmission(ctx, idNum, {census::admissionRoom(), {}});
    if (!d)
        return noAdmission();
    const AdmissionExtras e = admissionExtras(ctx.db, idNum);
    report::SourceResult r;
    QVariantMap& v = r.values;
    // The patient, named in full: the summary is handed to the patient or the attending doctor.
    v.insert(QStringLiteral("PatientName"), e.realName);
    for (const char* column : {"HospNum", "IDNum", "AgeSex", "BirthDate", "CivilStatus", "Address", "Membership"})
        v.insert(QLatin1String(column), d->value(QLatin1String(column)));
    v.insert(QStringLiteral("PhilHealthNo"), e.philHealthNo);

    // The admission, in the room it began in.
    v.insert(QStringLiteral("AdmDate"), d->value(QStringLiteral("AdmDate")));
    v.insert(QStringLiteral("AdmissionRoom"), d->value(QStringLiteral("RoomID")));
    v.insert(QStringLiteral("AdmissionStation"), d->value(QStringLiteral("Station")));
    for (const char* column : {"Service", "AdmissionType", "Source", "PlanAccount", "AdmittingClerk"})
        v.insert(QLatin1String(column), d->value(QLatin1String(column)));

    v.insert(QStringLiteral("ChiefComplaint"), e.chiefComplaint);
    v.insert(QStringLiteral("Diagnosis"), d->value(QStringLiteral("Diagnosis")));
    v.insert(QStringLiteral("Impression"), e.impression);

    // The discharge, from the newest discharge record while the admission has a discharge date.
    const bool discharged = d->value(QStringLiteral("IsDischarged")).toBool();
    v.insert(QStringLiteral("Discharged"), discharged);
    v.insert(QStringLiteral("NotDischarged"), !discharged);
    v.insert(QStringLiteral("NotDischargedText"), discharged ? QString() : PrintText::NotYetDischarged);
    for (const char* column : {"DcrDate", "LOS", "Result", "Disposition", "HowDischarged", "TimeOfDeath",
                               "DischargeRemarks", "DischargeClerk"})
        v.insert(QLatin1String(column), d->value(QLatin1String(column)));
    const QString transferredTo = d->text(QStringLiteral("TransferredTo"));
    const QString reason = d->text(QStringLiteral("ReasonReferredTo"));
    v.insert(QStringLiteral("TransferredTo"),
             transferredTo.isEmpty() || reason.isEmpty()
                 ? transferredTo
                 : transferredTo + QStringLiteral(" (reason: ") + reason + QLatin1Char(')'));

    r.sets.insert(QStringLiteral("doctors"), doctorRows(ctx.db, idNum, e));
    return r;
}

// ---- Certification.rpt ----

report::SourceResult certification(const report::SourceContext& ctx)
{
    const QString idNum = ctx.text(kIDNum).trimmed();
    const std::optional<Described> d = describedAdmission(ctx, idNum, census::roomAsStored());
    if (!d)
        return noAdmission();
    const AdmissionExtras e = admissionExtras(ctx.db, idNum);
    const QDate today = ctx.now.date();
    const bool discharged = d->value(QStringLiteral("IsDischarged")).toBool();

    // "This is to certify that <NAME>, <age>, <male/female>, of <address>, was confined in this
    // hospital from <adm date> to <dcr date>, under the care of Dr. <Attending 1>." What is not on
    // file is left out with its comma.
    QString s = QStringLiteral("This is to certify that ") + e.realName.toUpper();
    const QString age = ageWords(d->text(QStringLiteral("AgeText")));
    if (!age.isEmpty())
        s += QStringLiteral(", ") + age;
    const QString sex = sexWord(d->text(QStringLiteral("Sex")));
    if (!sex.isEmpty())
        s += QStringLiteral(", ") + sex;
    const QString address = d->text(QStringLiteral("Address"));
    if (!address.isEmpty())
        s += QStringLiteral(", of ") + address;
    s += QStringLiteral(", was confined in this hospital from ") +
         census::dateText(d->value(QStringLiteral("AdmDate")).toDateTime().date());
    s += discharged ? QStringLiteral(" to ") + census::dateText(d->value(QStringLiteral("DcrDate")).toDateTime().date())
                    : QStringLiteral(" and is still confined as of ") + census::dateText(today);
    const QString attending = e.attending.value(0);
    if (!attending.isEmpty())
        s += QStringLiteral(", under the care of Dr. ") + doctorOf(ctx.db, attending);
    s += QLatin1Char('.');

    report::SourceResult r;
    r.values.insert(QStringLiteral("PatientName"), e.realName);
    r.values.insert(QStringLiteral("Certifies"), s);
    const bool died = d->value(QStringLiteral("IsDeath")).toBool();
    r.values.insert(QStringLiteral("Died"), died);
    r.values.insert(QStringLiteral("DeathSentence"),
                    died ? QStringLiteral("The patient died on ") +
                               dateTimeText(d->value(QStringLiteral("TimeOfDeath")).toDateTime()) + QLatin1Char('.')
                         : QString());
    r.values.insert(QStringLiteral("Issued"),
                    QStringLiteral("Issued this ") + ordinalDay(today.day()) + QStringLiteral(" day of ") +
                        QLocale(QLocale::English).toString(today, QStringLiteral("MMMM yyyy")) + QLatin1Char('.'));
    return r;
}

} // namespace reports
