/*
 * Gathers a patient's rows from several tables into one MasterRecord, with separate queries for
 * the master row, the company, the second row and the allergies. Two arrays pair column names with
 * members: columnList makes the SELECT list from an array and readColumns copies the row through
 * the same array, so the two stay in step. The company and the second row are read only after the
 * master row was found; the allergies do not depend on it. A table found absent by a tableExists
 * check leaves its part of the record at its defaults.
 */
#include "admission/rules/InterimMasterRecord.h"

#include "platform/db/Database.h"

#include <QSqlRecord>

namespace admission {

namespace {

// Reads by column name, so the order of the SELECT list does not matter to the callers. Null gives
// a null QString, which also counts as empty in isEmpty().
QString text(const QSqlQuery& q, const char* column)
{
    const QVariant v = q.value(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString();
}

// The columns read as text, each with the member it fills.
template <typename Row> struct TextColumn {
    const char* name;
    // A pointer to member lets one loop fill different fields; it fits QString members only, so
    // dates and optional values need code of their own.
    QString Row::*member;
};

// Adding a line here both selects the column and fills its member, so the name must exist in
// tbMaster and in tbMasterHist alike. BirthDate and isBDayEstimated are missing because their
// members are not plain texts, and VER because it is set from the argument.
const TextColumn<MasterRow> kMasterText[] = {
    {"HospNum", &MasterRow::HospNum},
    {"LastName", &MasterRow::LastName},
    {"FirstName", &MasterRow::FirstName},
    {"MiddleName", &MasterRow::MiddleName},
    {"NameSuffix", &MasterRow::NameSuffix},
    {"Title", &MasterRow::Title},
    {"Sex", &MasterRow::Sex},
    {"Age", &MasterRow::Age},
    {"CivilStatus", &MasterRow::CivilStatus},
    {"BirthPlace", &MasterRow::BirthPlace},
    {"HouseStreet", &MasterRow::HouseStreet},
    {"TelNum", &MasterRow::TelNum},
    {"Barangay", &MasterRow::Barangay},
    {"ZipCode", &MasterRow::ZipCode},
    {"Occupation", &MasterRow::Occupation},
    {"CellNum", &MasterRow::CellNum},
    {"EmailAddress", &MasterRow::EmailAddress},
    {"ForeignAddress", &MasterRow::ForeignAddress},
    {"Country", &MasterRow::Country},
    {"BloodType", &MasterRow::BloodType},
    {"SSSGSISNum", &MasterRow::SSSGSISNum},
    {"Own_PHICMemberNumber", &MasterRow::Own_PHICMemberNumber},
    {"GSISNum", &MasterRow::GSISNum},
    {"SSSNum", &MasterRow::SSSNum},
    {"SeniorCitizen", &MasterRow::SeniorCitizen},
    {"SeniorCitizenID", &MasterRow::SeniorCitizenID},
    {"PWDID", &MasterRow::PWDID},
    {"HospPlan", &MasterRow::HospPlan},
    {"AccountNum", &MasterRow::AccountNum},
    {"PatientType", &MasterRow::PatientType},
    {"CardNumber", &MasterRow::CardNumber},
    {"FileNum", &MasterRow::FileNum},
    {"OPDNum", &MasterRow::OPDNum},
    {"SpouseEmployer", &MasterRow::SpouseEmployer},
    {"PatientStatus", &MasterRow::PatientStatus},
    {"CreatedBy", &MasterRow::CreatedBy},
};

// The names must likewise exist in both tbMaster2 and tbMaster2Hist, since one list serves the
// current row and the version.
const TextColumn<Master2Row> kMaster2Text[] = {
    {"HospNum", &Master2Row::HospNum},
    {"BirthPlace", &Master2Row::BirthPlace},
    {"NationalityID", &Master2Row::NationalityID},
    {"ReligionID", &Master2Row::ReligionID},
    {"Father", &Master2Row::Father},
    {"FatherAddress", &Master2Row::FatherAddress},
    {"FatherTelNum", &Master2Row::FatherTelNum},
    {"FatherOccupation", &Master2Row::FatherOccupation},
    {"FatherEmployer", &Master2Row::FatherEmployer},
    {"Mother", &Master2Row::Mother},
    {"MotherAddress", &Master2Row::MotherAddress},
    {"MotherTelNum", &Master2Row::MotherTelNum},
    {"MotherOccupation", &Master2Row::MotherOccupation},
    {"MotherEmployer", &Master2Row::MotherEmployer},
    {"Spouse", &Master2Row::Spouse},
    {"SpouseAddress", &Master2Row::SpouseAddress},
    {"SpouseTelNum", &Master2Row::SpouseTelNum},
    {"SpousePosition", &Master2Row::SpousePosition},
    {"SpouseEmpName", &Master2Row::SpouseEmpName},
    {"ContactName", &Master2Row::ContactName},
    {"ContactAddress", &Master2Row::ContactAddress},
    {"ContactTelNum", &Master2Row::ContactTelNum},
    {"ContactRelation", &Master2Row::ContactRelation},
    {"Employer", &Master2Row::Employer},
    {"EmployerAddress", &Master2Row::EmployerAddress},
    {"EmployerTelNum", &Master2Row::EmployerTelNum},
    {"EmployerPosition", &Master2Row::EmployerPosition},
    {"BarangayCaptain", &Master2Row::BarangayCaptain},
    {"PatientFindUs", &Master2Row::PatientFindUs},
    {"PatientFindUsOtherRemarks", &Master2Row::PatientFindUsOtherRemarks},
    {"PhicNum", &Master2Row::PhicNum},
};

// With alias "A" the master list begins "A.HospNum, A.LastName". The alias is needed where a
// joined table could have a column of the same name. The array's length is deduced, so a new entry
// needs no count changed.
template <typename Row, size_t N> QString columnList(const TextColumn<Row> (&columns)[N], const QString& alias)
{
    QStringList out;
    for (const auto& c : columns)
        out << alias + QLatin1Char('.') + QLatin1String(c.name);
    return out.join(QStringLiteral(", "));
}

template <typename Row, size_t N> void readColumns(const QSqlQuery& q, const TextColumn<Row> (&columns)[N], Row& row)
{
    for (const auto& c : columns)
        row.*c.member = text(q, c.name);
}

} // namespace

MasterRecord ReadMasterRecord(const QSqlDatabase& db, const QString& hospNum, const QString& version)
{
    MasterRecord r;
    // An empty version, the default argument, means the current rows. Otherwise the same queries
    // run on the tables with the suffix "Hist" and an added VER condition.
    const bool historical = !version.isEmpty();
    const QString suffix = historical ? QStringLiteral("Hist") : QString();
    const QString masterTable = QStringLiteral("Patient_Data.tbMaster") + suffix;
    const QString master2Table = QStringLiteral("Patient_Data.tbMaster2") + suffix;

    // Only the history table is checked for; the current tbMaster is required, so its absence is
    // not passed off as an unknown patient.
    if (!historical || db::tableExists(db, masterTable)) {
        // The trimmed copies need names of their own because CellNum and PWDID are already in the
        // column list, and a read by name takes the first match. The outer join keeps a patient
        // whose PatientType has no class row.
        QString sql =
            QStringLiteral("SELECT ") + columnList(kMasterText, QStringLiteral("A")) +
            QStringLiteral(
                ", A.BirthDate, A.isBDayEstimated, TRIM(A.CellNum) AS CellNumTrimmed, TRIM(A.PWDID) AS PWDIDTrimmed, "
                "D.PatientClass AS Classification FROM ") +
            masterTable +
            QStringLiteral(" A LEFT OUTER JOIN Build_File.tbCoPatientClass D ON A.PatientType = "
                           "D.PatientClassID WHERE A.HospNum = ?");
        // The parameters bind by position: HospNum first, then VER, in the order in which the
        // conditions are appended.
        QVariantList params{hospNum};
        if (historical) {
            sql += QStringLiteral(" AND A.VER = ?");
            params << version;
        }
        QSqlQuery q = db::exec(db, sql, params);
        if (q.next()) {
            r.found = true;
            MasterRow& m = r.master;
            readColumns(q, kMasterText, m);
            // These two replace the untrimmed values readColumns has just stored, so they must
            // come after it.
            m.CellNum = text(q, "CellNumTrimmed");
            m.PWDID = text(q, "PWDIDTrimmed");
            m.BirthDate = db::fromDb(q.value(QStringLiteral("BirthDate")));
            // Null leaves the member at std::nullopt, while a stored "" becomes a present but
            // empty text; the two must stay distinct for the form's estimate option.
            const QVariant estimated = q.value(QStringLiteral("isBDayEstimated"));
            if (!estimated.isNull())
                m.isBDayEstimated = estimated.toString();
            // VER is not selected; the WHERE clause has already matched it, so the argument is the
            // row's value.
            if (historical)
                m.VER = version;
            r.Classification = text(q, "Classification");
        }
    }

    // The company has a query of its own, so a database without tbcoCompany can still give the
    // master row. An empty account number skips the query.
    if (r.found && db::tableExists(db, QStringLiteral("Build_File.tbcoCompany")) && !r.master.AccountNum.isEmpty()) {
        const QVariant company =
            db::scalar(db, QStringLiteral("SELECT Company FROM Build_File.tbcoCompany WHERE AccountNum = ?"),
                       {r.master.AccountNum});
        // An account number without a company row leaves the name empty and is no error.
        r.Company = company.isNull() ? QString() : company.toString();
    }

    // A missing second row leaves hasMaster2 false but keeps found true, so callers must test the
    // two flags separately.
    if (r.found && db::tableExists(db, master2Table)) {
        QString sql = QStringLiteral("SELECT ") + columnList(kMaster2Text, QStringLiteral("B")) +
                      QStringLiteral(" FROM ") + master2Table + QStringLiteral(" B WHERE B.HospNum = ?");
        QVariantList params{hospNum};
        if (historical) {
            sql += QStringLiteral(" AND B.VER = ?");
            params << version;
        }
        QSqlQuery q = db::exec(db, sql, params);
        if (q.next()) {
            r.hasMaster2 = true;
            readColumns(q, kMaster2Text, r.master2);
            if (historical)
                r.master2.VER = version;
        }
    }

    // Runs even when no master row was found, so hasAllergies can be true while found is false.
    // The version plays no part in this query.
    if (db::tableExists(db, QStringLiteral("Patient_Data.tbMasterAllergies"))) {
        QSqlQuery q = db::exec(db,
                               QStringLiteral("SELECT HospNum, AllergyID1, AllergyID2, AllergyID3, AllergyID4, "
                                              "AllergyID5 FROM Patient_Data.tbMasterAllergies WHERE HospNum = ?"),
                               {hospNum});
        if (q.next()) {
            r.hasAllergies = true;
            AllergiesRow& a = r.allergies;
            a.HospNum = text(q, "HospNum");
            a.AllergyID1 = text(q, "AllergyID1");
            a.AllergyID2 = text(q, "AllergyID2");
            a.AllergyID3 = text(q, "AllergyID3");
            a.AllergyID4 = text(q, "AllergyID4");
            a.AllergyID5 = text(q, "AllergyID5");
        }
    }
    return r;
}

} // namespace admission
