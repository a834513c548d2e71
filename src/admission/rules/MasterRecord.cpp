/*
 * Describes the master record's tables as data and reads a patient's record through those
 * descriptions. Three arrays list each text column with its size and member; defineTable turns
 * them into TableDef objects, and the fill functions use them to copy values into the record's
 * groups. Values arrive through a ValueOf function, so filling does not depend on where a row
 * comes from. ReadMasterRecord reads the master row first and stops if there is none, then adds
 * the second row and the allergies, and adjusts some values for display last.
 */
#include "admission/rules/MasterRecord.h"

#include "services/modAdmitPatient.h"

#include "admission/rules/MasterColumns.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace admission {

namespace {

using Master = MasterRecord::Master;
using Master2 = MasterRecord::Master2;
using Allergies = MasterRecord::Allergies;

// One entry serves two uses: name and size make the column definition, name and member fill the
// record. A column added to an array therefore reaches both.
template <typename Group> struct TextColumn {
    const char* name;
    int size;
    QString Group::*member;
};

// The text columns of each table with the sizes of schema/Patient_Data.sql, in the order of the table.
const TextColumn<Master> kMasterTexts[] = {
    {"LastName", 50, &Master::LastName},
    {"FirstName", 50, &Master::FirstName},
    {"MiddleName", 50, &Master::MiddleName},
    {"NameSuffix", 10, &Master::NameSuffix},
    {"Title", 20, &Master::Title},
    {"Sex", 1, &Master::Sex},
    {"CivilStatus", 10, &Master::CivilStatus},
    {"BirthPlace", 100, &Master::BirthPlace},
    {"HouseStreet", 100, &Master::HouseStreet},
    {"Barangay", 100, &Master::Barangay},
    {"ZipCode", 10, &Master::ZipCode},
    {"TelNum", 50, &Master::TelNum},
    {"CellNum", 50, &Master::CellNum},
    {"PatientStatus", 1, &Master::PatientStatus},
    {"CardNumber", 30, &Master::CardNumber},
    {"FileNum", 20, &Master::FileNum},
    {"CreatedBy", 10, &Master::CreatedBy},
    {"isBDayEstimated", 1, &Master::isBDayEstimated},
    {"Age", 20, &Master::Age},
    {"Occupation", 100, &Master::Occupation},
    {"EmailAddress", 100, &Master::EmailAddress},
    {"ForeignAddress", 200, &Master::ForeignAddress},
    {"Country", 50, &Master::Country},
    {"BloodType", 10, &Master::BloodType},
    {"SSSGSISNum", 30, &Master::SSSGSISNum},
    {"Own_PHICMemberNumber", 30, &Master::Own_PHICMemberNumber},
    {"GSISNum", 30, &Master::GSISNum},
    {"SSSNum", 30, &Master::SSSNum},
    {"SeniorCitizen", 1, &Master::SeniorCitizen},
    {"SeniorCitizenID", 30, &Master::SeniorCitizenID},
    {"PWDID", 30, &Master::PWDID},
    {"HospPlan", 1, &Master::HospPlan},
    {"AccountNum", 20, &Master::AccountNum},
    {"PatientType", 10, &Master::PatientType},
    {"OPDNum", 20, &Master::OPDNum},
    {"SpouseEmployer", 100, &Master::SpouseEmployer},
};

// PatientFindUs holds a single-letter code, the one FindUsOption and FindUsCode translate; the
// other answers go as free text into PatientFindUsOtherRemarks.
const TextColumn<Master2> kMaster2Texts[] = {
    {"BirthPlace", 100, &Master2::BirthPlace},
    {"NationalityID", 10, &Master2::NationalityID},
    {"ReligionID", 10, &Master2::ReligionID},
    {"Father", 100, &Master2::Father},
    {"FatherAddress", 200, &Master2::FatherAddress},
    {"FatherTelNum", 50, &Master2::FatherTelNum},
    {"FatherOccupation", 100, &Master2::FatherOccupation},
    {"FatherEmployer", 100, &Master2::FatherEmployer},
    {"Mother", 100, &Master2::Mother},
    {"MotherAddress", 200, &Master2::MotherAddress},
    {"MotherTelNum", 50, &Master2::MotherTelNum},
    {"MotherOccupation", 100, &Master2::MotherOccupation},
    {"MotherEmployer", 100, &Master2::MotherEmployer},
    {"Spouse", 100, &Master2::Spouse},
    {"SpouseAddress", 200, &Master2::SpouseAddress},
    {"SpouseTelNum", 50, &Master2::SpouseTelNum},
    {"SpousePosition", 100, &Master2::SpousePosition},
    {"SpouseEmpName", 100, &Master2::SpouseEmpName},
    {"ContactName", 100, &Master2::ContactName},
    {"ContactAddress", 200, &Master2::ContactAddress},
    {"ContactTelNum", 50, &Master2::ContactTelNum},
    {"ContactRelation", 50, &Master2::ContactRelation},
    {"Employer", 100, &Master2::Employer},
    {"EmployerAddress", 200, &Master2::EmployerAddress},
    {"EmployerTelNum", 50, &Master2::EmployerTelNum},
    {"EmployerPosition", 100, &Master2::EmployerPosition},
    {"BarangayCaptain", 100, &Master2::BarangayCaptain},
    {"PatientFindUs", 1, &Master2::PatientFindUs},
    {"PatientFindUsOtherRemarks", 200, &Master2::PatientFindUsOtherRemarks},
    {"PhicNum", 30, &Master2::PhicNum},
};

// HospNum is not listed here or in the other arrays, because the key and the edit stamp are filled
// apart from the texts by fillKeyAndStamp.
const TextColumn<Allergies> kAllergyTexts[] = {
    {"AllergyID1", 10, &Allergies::AllergyID1}, {"AllergyID2", 10, &Allergies::AllergyID2},
    {"AllergyID3", 10, &Allergies::AllergyID3}, {"AllergyID4", 10, &Allergies::AllergyID4},
    {"AllergyID5", 10, &Allergies::AllergyID5},
};

const QString kHospNum = QStringLiteral("HospNum");
const QString kVER = QStringLiteral("VER");
const QString kBirthDate = QStringLiteral("BirthDate");

// Null stays a null QString (the loader's rules tell it from ""); any other value is its text.
QString textOf(const QVariant& v)
{
    // An absent column gives an invalid value and is treated like Null.
    if (!v.isValid() || v.isNull())
        return QString();
    const QString s = v.toString();
    // A value that is not Null but converts to a null QString is turned into "", so a null text
    // means only Null or an absent column. BdayEstimateOption relies on the difference: null
    // selects 0, "" selects -1.
    return s.isNull() ? QStringLiteral("") : s;
}

// For tbMaster with historical set, the table becomes "Patient_Data.tbMasterHist" and the key
// HospNum with VER; otherwise the name stays and HospNum alone is the key. Columns that are not
// texts come in through more and follow the texts.
template <typename Group, size_t N>
TableDef defineTable(const QString& table, const QString& what, const TextColumn<Group> (&texts)[N], bool historical,
                     QVector<ColumnDef> more = {})
{
    TableDef def;
    def.table = table + (historical ? QStringLiteral("Hist") : QString());
    def.what = what;
    def.key = {{kHospNum, ColumnKind::Text, 20}};
    // One patient can have several versions, so HospNum alone would not single out a history row.
    if (historical)
        def.key.push_back({kVER, ColumnKind::Text, 20});
    for (const auto& c : texts)
        def.columns.push_back({QLatin1String(c.name), ColumnKind::Text, c.size});
    def.columns += more;
    // Set for current and history tables alike, matching fillKeyAndStamp, which reads the edit
    // stamp for each group.
    def.stamped = true;
    return def;
}

// The caller's array decides which members are touched; dates, VER, the key and the stamp are left
// for the callers to fill.
template <typename Group, size_t N>
void fillTexts(Group& g, const TextColumn<Group> (&texts)[N], const detail::ValueOf& value)
{
    for (const auto& c : texts)
        g.*c.member = textOf(value(QLatin1String(c.name)));
}

template <typename Group> void fillKeyAndStamp(Group& g, const detail::ValueOf& value)
{
    g.HospNum = textOf(value(kHospNum));
    // A Null or absent stamp converts to 0, so a row without one reads as stamp 0.
    g.EditStamp = value(kEditStamp).toLongLong();
    g.EditedBy = textOf(value(kEditedBy));
    g.EditedOn = db::fromDb(value(kEditedOn));
}

// Blanks around a text, as the loader shows some columns ("RTrim(LTrim(...))").
detail::ValueOf fromRecord(const QSqlRecord& r)
{
    // The record is captured by value, so the returned function stays valid after the caller's own
    // copy is gone. A name the record does not have gives an invalid QVariant, as ValueOf
    // promises.
    return [r](const QString& column) { return r.value(column); };
}

} // namespace

namespace detail {

void fill(MasterRecord::Master& g, const ValueOf& value)
{
    fillKeyAndStamp(g, value);
    fillTexts(g, kMasterTexts, value);
    // BirthDate is a DateTime column outside the text array, so it needs its own conversion here
    // and its own ColumnDef in MasterTable.
    g.BirthDate = db::fromDb(value(kBirthDate));
    // A current row has no VER among its defined columns; where the column is absent this yields a
    // null text, so the same function serves both tables.
    g.VER = textOf(value(kVER));
}

void fill(MasterRecord::Master2& g, const ValueOf& value)
{
    fillKeyAndStamp(g, value);
    fillTexts(g, kMaster2Texts, value);
    g.VER = textOf(value(kVER));
}

void fill(MasterRecord::Allergies& g, const ValueOf& value)
{
    fillKeyAndStamp(g, value);
    // There is no VER to fill: the allergies are defined without a history table.
    fillTexts(g, kAllergyTexts, value);
}

} // namespace detail

const TableDef& MasterTable(bool historical)
{
    // Both definitions are built once, on the first call, and handed out by reference, so callers
    // may keep the reference for the life of the program. They differ only in the table name and
    // the VER key.
    static const TableDef current =
        defineTable(QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("patient record"), kMasterTexts, false,
                    {{kBirthDate, ColumnKind::DateTime}});
    static const TableDef version =
        defineTable(QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("patient record"), kMasterTexts, true,
                    {{kBirthDate, ColumnKind::DateTime}});
    return historical ? version : current;
}

const TableDef& Master2Table(bool historical)
{
    // No extra columns are passed, since this table's columns outside the key and the stamp are
    // all texts.
    static const TableDef current =
        defineTable(QStringLiteral("Patient_Data.tbMaster2"), QStringLiteral("patient record"), kMaster2Texts, false);
    static const TableDef version =
        defineTable(QStringLiteral("Patient_Data.tbMaster2"), QStringLiteral("patient record"), kMaster2Texts, true);
    return historical ? version : current;
}

const TableDef& AllergiesTable()
{
    static const TableDef def = defineTable(QStringLiteral("Patient_Data.tbMasterAllergies"),
                                            QStringLiteral("patient's allergy list"), kAllergyTexts, false);
    return def;
}

MasterRecord::Allergies ReadAllergies(const QSqlDatabase& db, const QString& hospNum)
{
    MasterRecord::Allergies a;
    // Read at once, so the statement stays prepared for the next patient opened.
    const db::RowRead row =
        db::readRow(db, QStringLiteral("SELECT * FROM Patient_Data.tbMasterAllergies WHERE HospNum = ?"), {hospNum});
    if (row.found) {
        // Filling comes only after a row was found; without one the group is returned as
        // constructed, and callers tell the cases apart by found.
        detail::fill(a, fromRecord(row.record));
        a.found = true;
    }
    return a;
}

std::optional<MasterRecord> ReadMasterRecord(const QSqlDatabase& db, const QString& hospNum, const QString& version)
{
    const bool historical = !version.isEmpty();
    // The master row with the names of its account and patient class; A.* comes first, so its
    // columns win over any joined column of the same name.
    static const QString masterSql =
        QStringLiteral("SELECT A.*, C.Company, D.PatientClass AS Classification FROM Patient_Data.tbMaster%1 A "
                       "LEFT OUTER JOIN Build_File.tbCoCompany C ON A.AccountNum = C.AccountNum "
                       "LEFT OUTER JOIN Build_File.tbCoPatientClass D ON A.PatientType = D.PatientClassID "
                       "WHERE A.HospNum = ?%2");
    // Both placeholders are replaced in one call. The current form puts nothing in either; the
    // version form gives "tbMasterHist" and adds the VER condition, and with it a second question
    // mark.
    static const QString currentMaster = masterSql.arg(QString(), QString());
    static const QString versionMaster = masterSql.arg(QStringLiteral("Hist"), QStringLiteral(" AND A.VER = ?"));
    // The number of values must match the chosen statement: one for the current rows, two for a
    // version. The same list serves the second row's query, whose conditions stand in the same
    // order.
    const QVariantList key = historical ? QVariantList{hospNum, version} : QVariantList{hospNum};

    // Each row read at once, so that its statement stays prepared for the next patient opened.
    MasterRecord r;
    {
        const db::RowRead master = db::readRow(db, historical ? versionMaster : currentMaster, key);
        // Without a master row the whole record counts as absent, and the second row and the
        // allergies are not read.
        if (!master.found)
            return std::nullopt;
        const QSqlRecord& row = master.record;
        detail::fill(r.master, fromRecord(row));
        r.master.found = true;
        // The outer joins leave these Null when the account or the class has no match; textOf then
        // gives a null text and the patient is still returned.
        r.Company = textOf(row.value(QStringLiteral("Company")));
        r.Classification = textOf(row.value(QStringLiteral("Classification")));
    }
    // A version whose second row was never kept still shows its first.
    {
        const db::RowRead second =
            db::readRow(db,
                        historical ? QStringLiteral("SELECT * FROM Patient_Data.tbMaster2Hist WHERE HospNum = ? AND VER = ?")
                                   : QStringLiteral("SELECT * FROM Patient_Data.tbMaster2 WHERE HospNum = ?"),
                        key);
        if (second.found) {
            detail::fill(r.master2, fromRecord(second.record));
            // When this row is missing found is not set, and the rest of the record is returned
            // all the same.
            r.master2.found = true;
        }
    }
    // The version is not passed on, so a historical record shows the patient's current allergies.
    r.allergies = ReadAllergies(db, hospNum);

    // As the form shows them: the patient's own account is "PERSONAL"; a few numbers and employers
    // without the blanks around them; day zero of the old date serial is no date.
    if (modAdmitPatient::TrimBlanks(r.master.AccountNum) == r.master.HospNum)
        r.Company = QStringLiteral("PERSONAL");
    // The record's members are changed in place through pointers, so a caller that saves this
    // record writes the trimmed texts.
    for (QString* s : {&r.master.TelNum, &r.master.CellNum, &r.master.PWDID, &r.master2.FatherEmployer,
                       &r.master2.MotherEmployer, &r.master2.SpouseEmpName})
        *s = modAdmitPatient::TrimBlanks(*s);
    // Only midnight of 30 December 1899 is cleared, to an invalid QDateTime; the same day with
    // another time would be kept.
    if (r.master.BirthDate == QDateTime(QDate(1899, 12, 30), QTime(0, 0)))
        r.master.BirthDate = QDateTime();
    return r;
}

} // namespace admission
