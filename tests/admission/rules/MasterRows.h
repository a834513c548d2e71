#pragma once
// Rows of the master record's tables for the tests, written the way another program would write
// them (not through the save under test). Column names are checked against the program's own list
// of the table before they reach the SQL text.

#include "admission/rules/MasterRecord.h"

#include <QStringList>
#include <QVariantMap>
#include <stdexcept>

namespace masterrows {

inline bool listed(const admission::TableDef& def, const QString& name)
{
    if (def.column(name))
        return true;
    for (const auto& k : def.key)
        if (k.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return def.stamped &&
           (name == admission::kEditStamp || name == admission::kEditedBy || name == admission::kEditedOn);
}

// Inserts one row; a QDateTime goes in through db::toDb, an invalid QVariant as NULL.
inline void put(const QSqlDatabase& d, const admission::TableDef& def, const QVariantMap& values)
{
    QStringList names, marks;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!listed(def, it.key()))
            throw std::invalid_argument(it.key().toStdString() + " is not a column of " + def.table.toStdString());
        names << it.key();
        marks << QStringLiteral("?");
        params << (it.value().typeId() == QMetaType::QDateTime ? db::toDb(it.value().toDateTime()) : it.value());
    }
    db::exec(d,
             QStringLiteral("INSERT INTO ") + def.table + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                 QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
             params);
}

// A value of its own for every text column of the table, as long as the column allows: the column's
// name with a mark ("LastName/v1"), so a value read under another member's name shows.
// Every value depends on the mark except the letters of one-character columns.
inline QVariantMap everyText(const admission::TableDef& def, const QString& mark)
{
    QVariantMap m;
    int i = 0;
    for (const auto& c : def.columns) {
        if (c.kind != admission::ColumnKind::Text)
            continue;
        // One-character columns get letters in turn, so that no two of them hold the same.
        m.insert(c.name,
                 c.size == 1 ? QString(QChar(u'A' + i++ % 26)) : (c.name + QLatin1Char('/') + mark).left(c.size));
    }
    return m;
}

// The record's text members, each under the name of the column it stands for (written out here
// member by member, apart from the program's own list, so that a member wired to another column shows).
inline QVariantMap texts(const admission::MasterRecord::Master& g)
{
    return {
        {QStringLiteral("LastName"), g.LastName},
        {QStringLiteral("FirstName"), g.FirstName},
        {QStringLiteral("MiddleName"), g.MiddleName},
        {QStringLiteral("NameSuffix"), g.NameSuffix},
        {QStringLiteral("Title"), g.Title},
        {QStringLiteral("Sex"), g.Sex},
        {QStringLiteral("CivilStatus"), g.CivilStatus},
        {QStringLiteral("BirthPlace"), g.BirthPlace},
        {QStringLiteral("HouseStreet"), g.HouseStreet},
        {QStringLiteral("Barangay"), g.Barangay},
        {QStringLiteral("ZipCode"), g.ZipCode},
        {QStringLiteral("TelNum"), g.TelNum},
        {QStringLiteral("CellNum"), g.CellNum},
        {QStringLiteral("PatientStatus"), g.PatientStatus},
        {QStringLiteral("CardNumber"), g.CardNumber},
        {QStringLiteral("FileNum"), g.FileNum},
        {QStringLiteral("CreatedBy"), g.CreatedBy},
        {QStringLiteral("isBDayEstimated"), g.isBDayEstimated},
        {QStringLiteral("Age"), g.Age},
        {QStringLiteral("Occupation"), g.Occupation},
        {QStringLiteral("EmailAddress"), g.EmailAddress},
        {QStringLiteral("ForeignAddress"), g.ForeignAddress},
        {QStringLiteral("Country"), g.Country},
        {QStringLiteral("BloodType"), g.BloodType},
        {QStringLiteral("SSSGSISNum"), g.SSSGSISNum},
        {QStringLiteral("Own_PHICMemberNumber"), g.Own_PHICMemberNumber},
        {QStringLiteral("GSISNum"), g.GSISNum},
        {QStringLiteral("SSSNum"), g.SSSNum},
        {QStringLiteral("SeniorCitizen"), g.SeniorCitizen},
        {QStringLiteral("SeniorCitizenID"), g.SeniorCitizenID},
        {QStringLiteral("PWDID"), g.PWDID},
        {QStringLiteral("HospPlan"), g.HospPlan},
        {QStringLiteral("AccountNum"), g.AccountNum},
        {QStringLiteral("PatientType"), g.PatientType},
        {QStringLiteral("OPDNum"), g.OPDNum},
        {QStringLiteral("SpouseEmployer"), g.SpouseEmployer},
    };
}

inline QVariantMap texts(const admission::MasterRecord::Master2& g)
{
    return {
        {QStringLiteral("BirthPlace"), g.BirthPlace},
        {QStringLiteral("NationalityID"), g.NationalityID},
        {QStringLiteral("ReligionID"), g.ReligionID},
        {QStringLiteral("Father"), g.Father},
        {QStringLiteral("FatherAddress"), g.FatherAddress},
        {QStringLiteral("FatherTelNum"), g.FatherTelNum},
        {QStringLiteral("FatherOccupation"), g.FatherOccupation},
        {QStringLiteral("FatherEmployer"), g.FatherEmployer},
        {QStringLiteral("Mother"), g.Mother},
        {QStringLiteral("MotherAddress"), g.MotherAddress},
        {QStringLiteral("MotherTelNum"), g.MotherTelNum},
        {QStringLiteral("MotherOccupation"), g.MotherOccupation},
        {QStringLiteral("MotherEmployer"), g.MotherEmployer},
        {QStringLiteral("Spouse"), g.Spouse},
        {QStringLiteral("SpouseAddress"), g.SpouseAddress},
        {QStringLiteral("SpouseTelNum"), g.SpouseTelNum},
        {QStringLiteral("SpousePosition"), g.SpousePosition},
        {QStringLiteral("SpouseEmpName"), g.SpouseEmpName},
        {QStringLiteral("ContactName"), g.ContactName},
        {QStringLiteral("ContactAddress"), g.ContactAddress},
        {QStringLiteral("ContactTelNum"), g.ContactTelNum},
        {QStringLiteral("ContactRelation"), g.ContactRelation},
        {QStringLiteral("Employer"), g.Employer},
        {QStringLiteral("EmployerAddress"), g.EmployerAddress},
        {QStringLiteral("EmployerTelNum"), g.EmployerTelNum},
        {QStringLiteral("EmployerPosition"), g.EmployerPosition},
        {QStringLiteral("BarangayCaptain"), g.BarangayCaptain},
        {QStringLiteral("PatientFindUs"), g.PatientFindUs},
        {QStringLiteral("PatientFindUsOtherRemarks"), g.PatientFindUsOtherRemarks},
        {QStringLiteral("PhicNum"), g.PhicNum},
    };
}

inline QVariantMap texts(const admission::MasterRecord::Allergies& g)
{
    return {
        {QStringLiteral("AllergyID1"), g.AllergyID1}, {QStringLiteral("AllergyID2"), g.AllergyID2},
        {QStringLiteral("AllergyID3"), g.AllergyID3}, {QStringLiteral("AllergyID4"), g.AllergyID4},
        {QStringLiteral("AllergyID5"), g.AllergyID5},
    };
}

} // namespace masterrows
