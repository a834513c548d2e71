/*
 * Gathers the values for the printouts of a single patient, each function being registered under
 * the name a report definition asks for. Four of them start from an admission: admissionOf reads
 * and checks it, putAdmissionTexts copies its texts, and the function then adds what its own form
 * needs. The patient card starts from the master record instead, so it does not depend on an
 * admission. Failures leave as exceptions, so a half-filled result does not reach the caller.
 */
#include "reports/PrintoutSources.h"

#include "admission/rules/Barcodes.h"
#include "admission/rules/PatientPhoto.h"
#include "platform/db/Database.h"
#include "platform/db/Rows.h"
#include "reports/AdmissionRows.h"
#include "reports/Census.h"
#include "services/modAdmitPatient.h"

#include <stdexcept>

namespace reports {

namespace {

const QString kPrintoutDate = QStringLiteral("MM/dd/yyyy");
// With AP the hours run on the 12-hour clock, so 14:05 prints as "02:05 PM".
const QString kPrintoutDateTime = QStringLiteral("MM/dd/yyyy hh:mm AP");

// Marked noreturn because the callers carry on below their checks as if the bad case were gone;
// returning from here would let them read a row that does not exist.
[[noreturn]] void failPrintout(const QString& why)
{
    throw std::runtime_error(why.toStdString());
}

// The admission described as the lists describe it (its room as it stands now), checked against
// the patient the caller named; the names are whole, never masked (a printout is refused to a clerk
// who may not see the patient).
QVariantMap admissionOf(const report::SourceContext& ctx, const QString& idNum, const QString& hospNum)
{
    if (idNum.isEmpty())
        failPrintout(QStringLiteral("No admission is selected."));
    const report::RowSet rows =
        census::describeAdmissions(ctx.db, census::Clause{QStringLiteral("P.IDNum = ?"), {idNum}},
                                   census::roomAsStored(), census::Detail::Full, std::nullopt, census::Names::Whole);
    // Must come before the copy below, which takes row 0 without looking.
    if (rows.rows.isEmpty())
        failPrintout(QStringLiteral("Admission %1 was not found.").arg(idNum));
    // Columns become keys, so the later steps ask for a field by name and do not depend on the
    // column order of the list. A name the list does not have reads as a null value.
    QVariantMap a;
    for (int c = 0; c < rows.columns.size(); ++c)
        a.insert(rows.columns[c], rows.rows[0].value(c));
    const QString owner = db::trimmedText(a.value(QStringLiteral("HospNum")));
    // An empty hospital number skips this comparison, so a caller may name the admission alone.
    // The record's number is trimmed here and the given one by the callers, since the comparison
    // is exact.
    if (!hospNum.isEmpty() && owner != hospNum)
        failPrintout(QStringLiteral("Admission %1 is not of patient %2.").arg(idNum, hospNum));
    return a;
}

// A value that yields no valid date gives an empty text, so the field stays blank on the paper.
QString printoutDate(const QVariant& v, const QString& form)
{
    const QDateTime d = db::fromDb(v);
    return d.isValid() ? d.toString(form) : QString();
}

// Either case of the letter is accepted, so "f" prints as "FEMALE". Other texts, the empty one
// included, pass through as they are.
QString printoutSex(const QString& sex)
{
    if (sex.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("MALE");
    if (sex.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("FEMALE");
    return sex;
}

// The texts of the admission a printout shows, by the names the definitions use.
void putAdmissionTexts(QVariantMap& values, const QVariantMap& a)
{
    auto text = [&](const char* name) { return db::trimmedText(a.value(QString::fromLatin1(name))); };
    // These go out trimmed under the same name they have in the admission row. The fields after
    // the loop are apart because they are renamed or reformatted on the way.
    for (const char* name : {"PatientName", "HospNum", "IDNum", "AgeText", "AgeSex", "CivilStatus", "Religion",
                             "Occupation", "Address", "Station", "Accommodation", "Service", "AdmissionType", "Source",
                             "PlanAccount", "PHIC", "AttendingDr", "AdmittingDr", "AdmittingClerk", "Diagnosis",
                             "Informant", "Guarantor"})
        values.insert(QString::fromLatin1(name), text(name));
    values.insert(QStringLiteral("Sex"), printoutSex(text("Sex")));
    // The row calls it RoomID while the printouts ask for Room.
    values.insert(QStringLiteral("Room"), text("RoomID"));
    values.insert(QStringLiteral("BirthDate"), printoutDate(a.value(QStringLiteral("BirthDate")), kPrintoutDate));
    values.insert(QStringLiteral("AdmDate"), printoutDate(a.value(QStringLiteral("AdmDate")), kPrintoutDateTime));
}

} // namespace

// Has to run before a printout is asked for by name.
void registerPrintoutSources()
{
    report::registerSource(SourceName::AdmissionDataSheet, admissionDataSheet);
    report::registerSource(SourceName::WristBand, wristBand);
    report::registerSource(SourceName::RoomBarcode, roomBarcode);
    report::registerSource(SourceName::PatientCard, patientCard);
    report::registerSource(SourceName::ConsentForm, consentForm);
}

report::SourceResult admissionDataSheet(const report::SourceContext& ctx)
{
    report::SourceResult r;
    const QString idNum = ctx.text(QStringLiteral("pIDNum")).trimmed();
    const QString hospNum = ctx.text(QStringLiteral("pHospNum")).trimmed();
    const QVariantMap a = admissionOf(ctx, idNum, hospNum);
    putAdmissionTexts(r.values, a);
    // Keyed by the number from the admission row, not by pHospNum, which may be empty. The outer
    // join keeps the phone numbers of a patient who has no tbMaster2 row.
    const db::RowRead more = db::readRow(ctx.db,
                                         QStringLiteral("SELECT M.TelNum, M.CellNum, M2.ContactName, M2.ContactRelation, "
                                                        "M2.ContactAddress, M2.ContactTelNum, M2.Mother, M2.Father "
                                                        "FROM Patient_Data.tbMaster M LEFT OUTER JOIN "
                                                        "Patient_Data.tbMaster2 M2 ON M2.HospNum = M.HospNum "
                                                        "WHERE M.HospNum = ?"),
                                         {r.values.value(QStringLiteral("HospNum"))});
    // The index is the position in the SELECT list above, so a column added in its middle shifts
    // the numbers used below.
    const auto field = [&](int i) { return db::trimmedText(more.record.value(i)); };
    // Empty numbers are skipped before joining, so two phones print as "first / second" and a
    // single one prints without a stray slash.
    QStringList phones;
    for (int i : {0, 1})
        if (!field(i).isEmpty())
            phones << field(i);
    r.values.insert(QStringLiteral("Phone"), phones.join(QStringLiteral(" / ")));
    r.values.insert(QStringLiteral("ContactName"), field(2));
    r.values.insert(QStringLiteral("ContactRelation"), field(3));
    r.values.insert(QStringLiteral("ContactAddress"), field(4));
    r.values.insert(QStringLiteral("ContactTelNum"), field(5));
    r.values.insert(QStringLiteral("Mother"), field(6));
    r.values.insert(QStringLiteral("Father"), field(7));
    // The barcode option is read as the sheet prints: switching it applies to the next sheet.
    if (modAdmitPatient::isAllowBarcode) {
        // Taken from the admission's own record, so the barcode is right even when the caller gave
        // no hospital number. With the option off neither barcode key exists in the values.
        r.values.insert(QStringLiteral("HospNumBarcode"),
                        admission::BarcodePicture(r.values.value(QStringLiteral("HospNum")).toString()));
        r.values.insert(QStringLiteral("IDNumBarcode"), admission::BarcodePicture(idNum));
    }
    return r;
}

report::SourceResult wristBand(const report::SourceContext& ctx)
{
    report::SourceResult r;
    const QVariantMap a =
        admissionOf(ctx, ctx.text(QStringLiteral("pIDNum")).trimmed(), ctx.text(QStringLiteral("pHospNum")).trimmed());
    putAdmissionTexts(r.values, a);
    // Encodes the number as the record holds it, the same text that prints as IDNum, so the
    // picture and the readable number agree.
    r.values.insert(QStringLiteral("IDNumBarcode"),
                    admission::BarcodePicture(r.values.value(QStringLiteral("IDNum")).toString()));
    return r;
}

report::SourceResult roomBarcode(const report::SourceContext& ctx)
{
    report::SourceResult r;
    const QVariantMap a =
        admissionOf(ctx, ctx.text(QStringLiteral("pIDNum")).trimmed(), ctx.text(QStringLiteral("pHospNum")).trimmed());
    putAdmissionTexts(r.values, a);
    // The caller chooses this text; the admission only supplies the texts around it. The same
    // trimmed value is printed and encoded.
    const QString value = ctx.text(QStringLiteral("pValue")).trimmed();
    r.values.insert(QStringLiteral("Value"), value);
    r.values.insert(QStringLiteral("ValueBarcode"), admission::BarcodePicture(value));
    return r;
}

report::SourceResult patientCard(const report::SourceContext& ctx)
{
    report::SourceResult r;
    const QString hospNum = ctx.text(QStringLiteral("pHospNum")).trimmed();
    // The card belongs to the patient, so the hospital number is required here, unlike in the
    // printouts that can find it through an admission.
    if (hospNum.isEmpty())
        failPrintout(QStringLiteral("The patient's hospital number was not found."));
    // The outer join keeps a patient whose zip code has no entry in tbCoAddress; town and province
    // are then simply missing from the address.
    const db::RowRead m = db::readRow(
        ctx.db,
        QStringLiteral("SELECT M.LastName, M.FirstName, M.MiddleName, M.BirthDate, M.Sex, M.HouseStreet, M.Barangay, "
                       "AD.Town, AD.Province FROM Patient_Data.tbMaster M LEFT OUTER JOIN Build_File.tbCoAddress AD "
                       "ON AD.ZipCode = M.ZipCode WHERE M.HospNum = ?"),
        {hospNum});
    // Checked before the fields are used, so an unknown number stops the card instead of printing
    // it blank.
    if (!m.found)
        failPrintout(QStringLiteral("Patient %1 was not found.").arg(hospNum));
    const auto field = [&](int i) { return db::trimmedText(m.record.value(i)); };
    r.values.insert(QStringLiteral("PatientName"), census::patientName(field(0), field(1), field(2), false));
    r.values.insert(QStringLiteral("HospNum"), hospNum);
    r.values.insert(QStringLiteral("BirthDate"), printoutDate(m.record.value(3), kPrintoutDate));
    r.values.insert(QStringLiteral("Sex"), printoutSex(field(4)));
    QStringList address;
    // Runs in the order of the SELECT list: street, barangay, town, province. Empty parts are
    // dropped, so a patient without a barangay gets "street, town, province" with no doubled
    // comma.
    for (int i : {5, 6, 7, 8})
        if (!field(i).isEmpty())
            address << field(i);
    r.values.insert(QStringLiteral("Address"), address.join(QStringLiteral(", ")));
    r.values.insert(QStringLiteral("HospNumBarcode"), admission::BarcodePicture(hospNum));
    // The photo of the patient's latest admission that has one.
    QStringList admissions;
    {
        // The numbers are collected first, and the block ends the query before LoadPhoto uses the
        // same connection. IDNum settles the order of admissions with the same date, so the choice
        // of photo is repeatable.
        db::Rows q = db::read(ctx.db,
                               QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient WHERE HospNum = ? "
                                              "ORDER BY AdmDate DESC, IDNum DESC"),
                               {hospNum});
        while (q.next())
            admissions << q.value(0).toString();
    }
    // Photos are loaded one at a time from the newest admission back. If the newest of three has
    // none and the second has one, the third is not read. When none has a photo, or there are no
    // admissions, the Photo key is left out and the card still prints.
    for (const QString& idNum : admissions) {
        const QByteArray photo = admission::LoadPhoto(ctx.db, idNum);
        if (!photo.isEmpty()) {
            r.values.insert(QStringLiteral("Photo"), photo);
            break;
        }
    }
    return r;
}

report::SourceResult consentForm(const report::SourceContext& ctx)
{
    report::SourceResult r;
    const QVariantMap a =
        admissionOf(ctx, ctx.text(QStringLiteral("pIDNum")).trimmed(), ctx.text(QStringLiteral("pHospNum")).trimmed());
    // The form needs nothing beyond the common admission texts, so no further read follows.
    putAdmissionTexts(r.values, a);
    return r;
}

} // namespace reports
